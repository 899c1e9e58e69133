#pragma once
// Persistent settings: whole numbers under text keys, kept in "<folder>/settings.json".
//
// Every change rewrites the whole file safely: the text goes to a fresh "settings.json.tmp-XXXXXX"
// in the same folder, is flushed and synced, renamed over settings.json, and then the folder is
// synced. A crash at any point leaves either the old file or the new one, never a mix; a
// temporary file left behind is removed at the next open and never read. Only a regular file of
// at most 1 MB is read. A file that cannot be understood is moved aside (never deleted) so the
// player's data can still be inspected; its well-formed keys are kept. A file that cannot be
// read at all (permissions) stays where it is, and the run plays on without saving.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace pc {

class SettingsStore {
public:
    // A store that has not been opened works in memory only and writes nothing.
    SettingsStore() = default;

    // Opens the store in `folder`, creating the folder if needed. Stale "settings.json.tmp*" files
    // are removed. A damaged settings.json is renamed to "settings.json.damaged-<YYYYMMDD-HHMMSS>"
    // (with "-2", "-3"... appended if that name is taken), an error is logged, and the store starts
    // with the file's well-formed keys (written back to settings.json at once), else empty. Returns false only if the folder cannot be created or used; the store then works in
    // memory only.
    bool open(const std::string& folder);

    // Maps the key a script names to the key it is stored under (the game keeps each child's
    // progress under its own names). getInt, hasKey, setInt and removeKeys go through it;
    // values() and the file hold the stored names. Without one, a key is stored as named.
    using KeyLookup = std::function<std::string(const SettingsStore&, const std::string&)>;
    void setKeyLookup(KeyLookup lookup) { lookup_ = std::move(lookup); }
    std::string storedKey(const std::string& key) const { return lookup_ ? lookup_(*this, key) : key; }
    // The value under a stored name, without the lookup (0 when absent).
    int storedInt(const std::string& storedName) const;

    int getInt(const std::string& key) const; // 0 when absent
    bool hasKey(const std::string& key) const;
    // Stores the value and writes the whole store at once (nothing is written when the key
    // already holds the value and the last write went through). If the write fails the value is kept
    // in memory, pendingWrite() turns true and the next setInt tries again; one error is logged
    // for a run of failures, not one per change.
    void setInt(const std::string& key, int value);
    // Removes the keys (those present) and writes the store once, as setInt does. Only an explicit
    // request of the user removes a key; game code never does.
    void removeKeys(const std::initializer_list<std::string>& keys);
    // Removes every key (a soak run that plays the game again from the start), one write.
    void clear();

    const std::map<std::string, int>& values() const { return values_; }
    bool pendingWrite() const { return pendingWrite_; }
    // True when the settings file exists but could not be read or moved aside: this run then
    // keeps every change in memory and never writes over it.
    bool savingDisabled() const { return noSave_; }
    // "<folder>/settings.json", or empty in memory-only mode.
    std::string filePath() const;

private:
    void load();
    void saveIfPossible();   // the whole store, unless it lives in memory only or may not save
    bool writeAll();

    std::string folder_; // empty: memory only
    std::map<std::string, int> values_;
    KeyLookup lookup_;
    bool pendingWrite_ = false;
    bool noSave_ = false;
};

// Reads settings text: a JSON object of 32-bit integers. Values of another kind are left out
// and their keys listed in `badKeys`; false (with `reason`) when the text is no JSON object.
bool parseSettingsText(const std::string& text, std::map<std::string, int>& out, std::vector<std::string>& badKeys,
                       std::string& reason);

} // namespace pc
