// The dog sorting's two baskets on a screenshot of the scene, as a child with each common
// colour-vision deficiency sees them: their colours stay far apart, and their patterns differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "support/Pixels.h"
#include "support/RunProgram.h"

namespace pc {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Full-severity simulations in linear RGB (Machado, Oliveira and Fernandes, 2009).
struct Deficiency {
    const char* name;
    Matrix m;
};
const Deficiency kDeficiencies[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// The old green and orange were about 11 apart under protanopia and deuteranopia; two colours
// this far apart in CIELAB are told apart at a glance.
constexpr double kLeastColourDistance = 40;
// Share of a basket's pixels that are pattern in one basket and plain colour in the other.
constexpr double kLeastPatternDifference = 0.15;

struct Lab {
    double L, a, b;
};

double linear(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

Lab seenAs(test::Rgb p, const Matrix& m) {
    const double in[3] = {linear(p.r), linear(p.g), linear(p.b)};
    double l[3];
    for (int i = 0; i < 3; ++i) l[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    const double X = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
    const double Y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    const double Z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

double distance(Lab x, Lab y) { return std::sqrt((x.L - y.L) * (x.L - y.L) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b)); }

// A basket as seen: its pixels' colours (row by row) and its dominant colour, the mean of the
// commonest coarse colour.
struct Basket {
    int w = 0, h = 0;
    std::vector<Lab> pixels;
    Lab colour{};
    // Pixels that are not the basket's own colour: its pattern (and outline).
    std::vector<bool> pattern() const {
        std::vector<bool> out;
        for (const Lab& p : pixels) out.push_back(distance(p, colour) > 25);
        return out;
    }
};

Basket look(SDL_Surface* s, const nlohmann::json& rect, const Matrix& m) {
    // The inside of the basket's collider, clear of its rim's ends.
    const int x0 = int(rect[0].get<double>() + rect[2].get<double>() * 0.1), y0 = int(rect[1].get<double>() + rect[3].get<double>() * 0.1);
    Basket b;
    b.w = int(rect[2].get<double>() * 0.8), b.h = int(rect[3].get<double>() * 0.8);
    std::map<int, std::pair<int, Lab>> bins;
    for (int y = y0; y < y0 + b.h; ++y)
        for (int x = x0; x < x0 + b.w; ++x) {
            const Lab p = seenAs(test::pixel(s, x, y), m);
            b.pixels.push_back(p);
            auto& bin = bins[int(p.L / 10) * 10000 + int((p.a + 128) / 16) * 100 + int((p.b + 128) / 16)];
            ++bin.first;
            bin.second = {bin.second.L + p.L, bin.second.a + p.a, bin.second.b + p.b};
        }
    const auto& top = std::max_element(bins.begin(), bins.end(), [](auto& x, auto& y) { return x.second.first < y.second.first; })->second;
    b.colour = {top.second.L / top.first, top.second.a / top.first, top.second.b / top.first};
    return b;
}

TEST(DogSortColoursTest, TheBasketsStayApartUnderEachDeficiencyAndTheirPatternsDiffer) {
    test::ScratchDir s("dogsort-colours");
    const std::string shot = s.str() + "/sort.png";
    // At 1 s the start pop-up shows and no dog has been dropped yet: nothing covers a basket.
    const auto r = test::runReported(s, "--scene 12 --seconds 1 --screenshot '" + shot + "'");
    ASSERT_EQ(r.run.code, 0) << r.run.err;
    nlohmann::json rects;
    for (auto& o : r.report["objects"]) rects[o["name"].get<std::string>()] = o["rect"];
    ASSERT_TRUE(rects.contains("GreenBasket") && rects.contains("OrangeBasket")) << r.report["objects"].dump();
    SDL_Surface* surface = test::loadPng(shot);
    ASSERT_NE(surface, nullptr);

    for (const Deficiency& d : kDeficiencies) {
        SCOPED_TRACE(d.name);
        const Basket green = look(surface, rects["GreenBasket"], d.m), orange = look(surface, rects["OrangeBasket"], d.m);
        EXPECT_GE(distance(green.colour, orange.colour), kLeastColourDistance)
            << "the baskets' colours as seen: L " << green.colour.L << " a " << green.colour.a << " b " << green.colour.b << " and L "
            << orange.colour.L << " a " << orange.colour.a << " b " << orange.colour.b;

        ASSERT_EQ(green.pixels.size(), orange.pixels.size());
        const auto p = green.pattern(), q = orange.pattern();
        size_t differ = 0;
        for (size_t i = 0; i < p.size(); ++i) differ += p[i] != q[i];
        EXPECT_GE(double(differ) / double(p.size()), kLeastPatternDifference);
    }
    SDL_FreeSurface(surface);
}

} // namespace
} // namespace pc
