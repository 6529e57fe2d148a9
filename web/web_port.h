#pragma once
// The port as the page implements it: every call goes to a method of Module.trelvoPort.
// Questions, messages and the other dialogs wait for the page's answer (a Promise) through
// Asyncify; everything else is a plain call.

#include "app/port.h"

namespace trelvo::web {

// The component name of a control, as the page's element id.
const char* control_name(Control c);

class WebPort final : public Port {
public:
    bool sporg(const std::string& tekst) override;
    void meddel(const std::string& tekst) override;
    void sig(const std::string& tekst) override;
    int valgt(Control c) const override;
    void vaelg(Control c, int index) override;
    void saet_tekst(Control c, const std::string& tekst) override;
    void saet_punkt(Control radiogruppe, int punkt, const std::string& tekst) override;
    void aktiver(Control c, bool til) override;
    void vis_skaerm() override;
    void luk() override;
    std::optional<PrintTarget> udskriftsdialog() override;
    std::optional<std::string> spoerg_navn(const std::string& overskrift) override;
    bool udskriv_side(const PrintPage& side) override;
    std::optional<NavnOgPapir> spoerg_navn_til_udskrift(const std::string& overskrift) override;
    bool udskriv_ark(const std::vector<ClassPicture>& billeder, const SheetOptions& valg) override;
    void til_klippebord(const raster::Canvas& billede) override;
    void vis_vejledning(const std::string& egen_fil, bool engelsk) override;
    std::optional<std::string> gem_som(const FilValg& valg) override;
    std::optional<std::string> aabn(const FilValg& valg) override;
    void vis_replay(const ReplayView& v) override;
    bool arbejder(double andel, bool kan_afbrydes) override;

    // A colour grid raises its change event when the program chooses a cell, as on the
    // desktop; the page only shows the choice, so the port raises it here.
    void set_grid_change(void (*raise)(Control grid)) { raise_grid_change_ = raise; }

private:
    void (*raise_grid_change_)(Control) = nullptr;
};

}  // namespace trelvo::web
