#pragma once
// A real HTTP server on 127.0.0.1 at a port the system picks, running on its own thread for the
// life of the object. Each path answers with a status, a body and an optional delay; a path
// can be held shut until released, or until another path's answer has been sent. Every request is recorded in arrival order, with the
// moments its handler began and ended, so tests can tell whether requests overlapped.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace pc::test {

class LocalHttpServer {
public:
    struct Answer {
        int status;
        std::string body;
        std::string type;
        int delayMs;                // before answering
        bool chunked;               // no Content-Length: the size is only known while reading
        std::string location;       // a redirect's target
        Answer(int status = 200, std::string body = {}, std::string type = "text/plain", int delayMs = 0, bool chunked = false,
               std::string location = {})
            : status(status), body(std::move(body)), type(std::move(type)), delayMs(delayMs), chunked(chunked), location(std::move(location)) {}
    };
    struct Event { std::string path; bool begin; };

    LocalHttpServer() {
        server_.Get(".*", [this](const httplib::Request& q, httplib::Response& r) { handle(q, r); });
        // The logger runs once the answer has been written to the socket.
        server_.set_logger([this](const httplib::Request& q, const httplib::Response&) {
            std::lock_guard<std::mutex> l(m_);
            sent_.insert(q.path);
            cv_.notify_all();
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() {
        releaseAll();
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string url(const std::string& path) const { return base() + path; }

    void serve(const std::string& path, Answer a) {
        std::lock_guard<std::mutex> l(m_);
        answers_["/" + path] = std::move(a);
    }
    // The next `count` requests for `path` wait until release(path); later ones are answered.
    void holdNext(const std::string& path, int count = 1) {
        std::lock_guard<std::mutex> l(m_);
        tickets_["/" + path] = count;
    }
    // Requests for `path` wait until an answer to `first` has been sent, so a client receives
    // `first` before `path` however the machine schedules the two.
    void holdUntilSent(const std::string& path, const std::string& first) {
        std::lock_guard<std::mutex> l(m_);
        after_["/" + path] = "/" + first;
    }
    void release(const std::string& path) {
        std::lock_guard<std::mutex> l(m_);
        tickets_.erase("/" + path);
        released_.insert("/" + path);
        cv_.notify_all();
    }
    void releaseAll() {
        std::lock_guard<std::mutex> l(m_);
        for (auto& [p, n] : tickets_) released_.insert(p);
        tickets_.clear();
        stopping_ = true;
        cv_.notify_all();
    }

    std::vector<Event> events() const {
        std::lock_guard<std::mutex> l(m_);
        return events_;
    }
    // Paths requested, in arrival order.
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (auto& e : events())
            if (e.begin) out.push_back(e.path.substr(1));
        return out;
    }
    int count(const std::string& path) const {
        int n = 0;
        for (auto& p : requests()) n += p == path;
        return n;
    }

private:
    void handle(const httplib::Request& q, httplib::Response& r) {
        Answer a;
        {
            std::unique_lock<std::mutex> l(m_);
            events_.push_back({q.path, true});
            if (auto t = tickets_.find(q.path); t != tickets_.end() && t->second > 0) {
                --t->second;
                released_.erase(q.path);
                cv_.wait(l, [&] { return stopping_ || released_.count(q.path) > 0; });
            }
            if (auto f = after_.find(q.path); f != after_.end()) cv_.wait(l, [&] { return stopping_ || sent_.count(f->second) > 0; });
            auto it = answers_.find(q.path);
            a = it == answers_.end() ? Answer{404, "not here"} : it->second;
        }
        if (a.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
        r.status = a.status;
        if (!a.location.empty()) r.set_header("Location", a.location);
        if (a.chunked) {
            auto body = std::make_shared<std::string>(a.body);
            r.set_chunked_content_provider(a.type, [body](size_t offset, httplib::DataSink& sink) {
                if (offset < body->size()) sink.write(body->data() + offset, std::min<size_t>(4096, body->size() - offset));
                else sink.done();
                return true;
            });
        } else {
            r.set_content(a.body, a.type);
        }
        std::lock_guard<std::mutex> l(m_);
        events_.push_back({q.path, false});
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> tickets_;
    std::set<std::string> released_;
    std::map<std::string, std::string> after_;
    std::set<std::string> sent_;
    bool stopping_ = false;
    std::vector<Event> events_;
};

} // namespace pc::test
