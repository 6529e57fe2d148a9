#pragma once
// The window's logic reaches the real controls and dialogs through here.

#include <QPrinter>

#include <memory>

#include "app/port.h"

class Dialogs;
class HelpWindow;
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
    void sig(const std::string& tekst) override;

    // Printing, the clipboard and the help, in gui/qt_port_print.cpp.
    ~QtPort() override;
    std::optional<trelvo::PrintTarget> udskriftsdialog() override;
    std::optional<std::string> spoerg_navn(const std::string& overskrift) override;
    bool udskriv_side(const trelvo::PrintPage& side) override;
    std::optional<NavnOgPapir> spoerg_navn_til_udskrift(const std::string& overskrift) override;
    bool udskriv_ark(const std::vector<trelvo::ClassPicture>& billeder, const trelvo::SheetOptions& valg) override;
    void til_klippebord(const raster::Canvas& billede) override;
    void vis_vejledning(const std::string& egen_fil, bool engelsk) override;
    HelpWindow* help_window() const { return help_; }
    // File dialogs
    std::optional<std::string> gem_som(const FilValg& valg) override;
    std::optional<std::string> aabn(const FilValg& valg) override;
    void vis_replay(const trelvo::ReplayView& v) override;

private:
    MainWindow& window_;
    Dialogs& dialogs_;
    // The printer chosen in the last print dialog, kept for the next print as a program does.
    std::unique_ptr<QPrinter> printer_;
    // A child of the window, made at the first use and hidden, not deleted, when closed.
    HelpWindow* help_ = nullptr;
};
