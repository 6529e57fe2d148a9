#pragma once
// A port with no one in front of it: every question is answered No, every dialog is
// cancelled, nothing is shown. Work that drives the window's logic without a window (a
// benchmark, a fuzzer, a test that watches only a few calls) builds on it and overrides what
// it needs.

#include <optional>
#include <string>

#include "app/port.h"

namespace trelvo {

class QuietPort : public Port {
public:
    bool sporg(const std::string&) override { return false; }
    void meddel(const std::string&) override {}
    // Every radio group and grid reports the last choice made through vaelg.
    int valgt(Control) const override { return valg; }
    void vaelg(Control, int index) override { valg = index; }
    void saet_tekst(Control, const std::string&) override {}
    void saet_punkt(Control, int, const std::string&) override {}
    void aktiver(Control, bool) override {}
    void vis_skaerm() override {}
    void luk() override {}
    std::optional<PrintTarget> udskriftsdialog() override { return std::nullopt; }
    std::optional<std::string> spoerg_navn(const std::string&) override { return std::nullopt; }
    bool udskriv_side(const PrintPage&) override { return false; }
    void til_klippebord(const raster::Canvas&) override {}
    void vis_vejledning(const std::string&, bool) override {}
    std::optional<std::string> gem_som(const FilValg&) override { return std::nullopt; }
    std::optional<std::string> aabn(const FilValg&) override { return std::nullopt; }

    int valg = 0;
};

}  // namespace trelvo
