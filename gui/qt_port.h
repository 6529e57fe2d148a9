#pragma once
// The window's logic reaches the real controls and dialogs through here.

#include "app/port.h"

class Dialogs;
class MainWindow;

class QtPort : public trelvo::Port {
public:
    QtPort(MainWindow& window, Dialogs& dialogs);

    bool sporg(const std::string& tekst) override;
    void meddel(const std::string& tekst) override;
    int valgt(trelvo::Control c) const override;
    void vaelg(trelvo::Control c, int index) override;
    void saet_tekst(trelvo::Control c, const std::string& tekst) override;
    void saet_punkt(trelvo::Control radiogruppe, int punkt, const std::string& tekst) override;
    void aktiver(trelvo::Control c, bool til) override;
    void vis_skaerm() override;
    void luk() override;

    // File dialogs
    std::optional<std::string> gem_som(const FilValg& valg) override;
    std::optional<std::string> aabn(const FilValg& valg) override;

private:
    MainWindow& window_;
    Dialogs& dialogs_;
};
