/*
 * Plain pointers to the window's frames, groups, labels, colour grids, buttons, drawing area,
 * menus and menu actions, kept under their component names. Each is null until the builders set
 * it, and the struct never deletes any of them.
 */
#pragma once
// The window's controls by their component names, as the builders leave them.

class ColourGrid;
class DrawingArea;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class RadioGroup;

struct Controls {
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr;

    RadioGroup* RadioGroup1 = nullptr;
    RadioGroup* RadioGroup2 = nullptr;
    RadioGroup* RadioGroup3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    ColourGrid* ColorGrid1 = nullptr;
    ColourGrid* ColorGrid2 = nullptr;

    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton8 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    // The view of the screen canvas; it reports resizes, mouse releases and keys, and never
    // rebuilds the picture.
    DrawingArea* PaintBox1 = nullptr;

    // Each menu is followed by the actions that belong to it.
    QMenu* Filer1 = nullptr;
    QAction* Gem1 = nullptr;
    QAction* Gemoptagelse1 = nullptr;
    QAction* Hentbillede1 = nullptr;
    QAction* Gembillede1 = nullptr;
    QAction* Udskrivbillede1 = nullptr;
    QAction* Afslut1 = nullptr;
    QMenu* Rediger1 = nullptr;
    QAction* Kopierbilledetilklippebord1 = nullptr;
    QMenu* Model1 = nullptr;
    QAction* Kvadratgitter90grader1 = nullptr;
    QAction* Kvadratgitter45grader1 = nullptr;
    QAction* Isometriskgitter1 = nullptr;
    QMenu* Hjlp1 = nullptr;
    QAction* Vejledning1 = nullptr;
};
