#pragma once
// The program's own words beyond the 40 of the texts file: hints, the names a screen reader
// reads for controls that show no caption, the help menu and the file types. Each in Danish
// and in English; English when the texts file is the English one, so nothing stays Danish
// in an English classroom.

#include <string>

#include "turtle/state.h"

namespace trelvo {

enum class EgenTekst {
    // Hints, shown as tooltips and read as the names of the buttons that carry a picture.
    Frem, Bak, DrejVenstre, DrejHoejre,
    StartOptagelse, AfslutOptagelse, AfspilOptagelse,
    Fortryd, SletTegningen,
    VaelgStregfarve, VaelgFyldfarve,
    // Names of controls that have no caption on the screen.
    Finhed, Stregbredde, KravlEllerFlyv,
    Stregfarve, Fyldfarve,
    Tegneflade,
    // The help menu.
    Hjaelp, Vejledning,
    // File types in the file dialogs.
    BilledeModel1, BilledeModel2, BilledeModel3,
    OptagelseModel1, OptagelseModel2, OptagelseModel3,
    Billede, Optagelse,
    // The Edit menu's command that reads the whole picture aloud.
    BeskrivBilledet,
    // The question before a file of another lattice is loaded: for a picture (the recording
    // goes) and for a recording (the drawing goes).
    SkiftModelForBillede, SkiftModelForOptagelse,
    // What the file dialogs say while a name is typed: the name that will really be written
    // (%1), and a name to load that is not there (%1) with its folder (%2).
    GemmesSom, FindesIkke,
};

// True when the texts file is the English one (its language word is "engelsk").
bool engelsk(const State& s);

// UTF-8.
std::string egen_tekst(EgenTekst t, bool engelsk);

}  // namespace trelvo
