// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the window's picture once its first question is drawn in full, as the
// program's own drawing code makes it for every run time, at a device pixel ratio: what
// the browser test holds the page's canvas to, pixel for pixel. The program runs
// without controls to show and without waiting between the dots.
//   tapedrill-picture <file.pam> <device pixel ratio>
// The file is a PAM (netpbm) of straight RGB_ALPHA pixels, 0 where nothing is drawn.
#include "engine/Problem.h"
#include "engine/ProblemSource.h"
#include "platform/Clock.h"
#include "platform/DrawingSurface.h"
#include "platform/EventPump.h"
#include "platform/ProgramEnd.h"
#include "platform/Random.h"
#include "window/Form1.h"
#include "window/FormControls.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Controls that only keep their texts: the picture is drawn the same whatever they show.
class TextsOnly final : public window::FormControls {
public:
    std::string text(window::ControlId id) const override
    {
        const auto found = texts_.find(id);
        return found == texts_.end() ? std::string() : found->second;
    }
    void setText(window::ControlId id, const std::string &text) override { texts_[id] = text; }
    void move(window::ControlId, int, int) override {}
    void setVisible(window::ControlId, bool) override {}
    void focusStartControl() override {}
    void announce(const std::string &) override {}

private:
    std::map<window::ControlId, std::string> texts_;
};

// Pauses that take no time: the dots are drawn one after the other at once.
class NoWait final : public platform::EventPump {
public:
    void serviceEventsFor(double) override {}
    void wake() override {}
};

class NoEnd final : public platform::ProgramEnd {
public:
    void endProgram() override { ended_ = true; }
    bool ended() const override { return ended_; }

private:
    bool ended_ = false;
};

bool writePam(const char *path, const platform::DrawingSurface &surface)
{
    std::FILE *file = std::fopen(path, "wb");
    if (!file)
        return false;
    const int width = surface.pixelWidth();
    const int height = surface.pixelHeight();
    std::fprintf(file, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", width,
                 height);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = surface.pixel(x, y);
            const unsigned a = argb >> 24;
            const auto straight = [a](unsigned c) {
                return static_cast<std::uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a);
            };
            std::uint8_t *out = row.data() + static_cast<std::size_t>(x) * 4;
            out[0] = straight((argb >> 16) & 0xff);
            out[1] = straight((argb >> 8) & 0xff);
            out[2] = straight(argb & 0xff);
            out[3] = static_cast<std::uint8_t>(a);
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const double ratio = argc == 3 ? std::atof(argv[2]) : 0;
    if (!(ratio > 0)) {
        std::fprintf(stderr, "usage: tapedrill-picture <file.pam> <device pixel ratio>\n");
        return 2;
    }
    TextsOnly controls;
    platform::DrawingSurface surface(window::PictureSize, ratio);
    platform::SteadyClock clock;
    NoWait pump;
    platform::SeededRandom random;
    platform::SystemTimeOfDay timeOfDay;
    NoEnd end;
    engine::ProblemList questions({engine::problemBetween(2, 5)});
    window::Form1 form(controls, surface, {clock, pump, random, timeOfDay, end}, &questions);
    form.Form_Load();
    form.Form_Activate();
    if (!writePam(argv[1], surface)) {
        std::fprintf(stderr, "tapedrill-picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
