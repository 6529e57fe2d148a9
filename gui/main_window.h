#pragma once
// The program's one window, Form1: it builds the controls, binds their events to the
// window's logic (TForm1) and shows the screen canvas. It holds no drawing state itself.

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/port.h"
#include "app/tform1.h"
#include "gui/arrow_keys.h"
#include "gui/controls.h"
#include "gui/qt_port.h"

class Dialogs;
class QAction;
class QCloseEvent;

namespace trelvo {
class KeptCopy;
}
class QShortcut;
class ReplayBand;

// The caption of a menu head or item as the texts give it; its letter is marked apart.
void set_caption(QAction* a, const QString& caption);

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Dialogs& dialogs);

    trelvo::TForm1& form() { return form_; }
    trelvo::Port& port() { return port_; }
    const Controls& controls() const { return c_; }
    Dialogs& dialogs() { return dialogs_; }

    // The window's creation: FormCreate, and the arrow keys caught for the whole
    // application from here on.
    void create();

    // The Qt object behind a control or menu item (a QMenu for a menu head).
    QObject* control(trelvo::Control c) const;

    // The restored bounds, then maximised; without a window manager to honour the
    // request the window takes the screen's available area itself.
    void show_maximised();

    bool activated() const { return activated_; }

    // The program's own words (hints, names for a screen reader, the help menu) and Qt's
    // standard buttons in the interface's language.
    void apply_language(bool english);
    bool english() const { return english_; }
    // The underlined letters of the menus, after any caption changed.
    void apply_mnemonics();
    // After anything that may have moved the turtle or the pointer: the pointer's mark, and
    // the drawing area's description told to assistive technology when it changed.
    void announce();
    // The screen changed: the rebuild cache catches up at the next pause.
    void catch_up_later();
    ArrowKeys& arrow_keys() { return arrows_; }

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void build_panels();
    void build_top_band();
    void build_left_band();
    void build_recorder();
    void build_menu();
    void bind_events();
    void build_access();
    void enrol(trelvo::Control c, QObject* o);

    bool at_final_size() const;
    void try_activate();
    void activate();
    void repaint_drawing();

    Dialogs& dialogs_;
    QtPort port_;
    trelvo::TForm1 form_;
    Controls c_;
    std::array<QObject*, static_cast<std::size_t>(trelvo::Control::Replay_count) + 1> by_name_{};
    ArrowKeys arrows_;
    bool seen_active_ = false;
    bool activated_ = false;
    // Gives up waiting for the maximised size when no one ever delivers it exactly.
    QTimer settle_;
    // A pause after drawing: the picture is rebuilt through the cache, which takes its
    // checkpoints then, so that an undo after a long session drawn live replays only what
    // was drawn since the last pause.
    QTimer catch_up_;
    bool catching_up_ = false;
    bool english_ = false;
    QString last_description_;

    // A file to open once the window is up (command line, file manager).
public:
    // Loads the file right after the first activation, or at once if that has been.
    void open_after_activation(const QString& path);
    // The name as the file system's bytes, which need not be text (a name from the command line).
    // With replay, a picture that loads opens in the replay at its first step.
    void open_after_activation(const std::string& path, bool replay = false);

private:
    void open_pending();
    std::string pending_path_;

    // The kept copy of the drawing, so that nothing is lost when the program is killed. The
    // real program keeps it in the user's state folder; tests choose a folder or none.
public:
    ~MainWindow() override;
    void keep_copy(const std::string& folder);
    trelvo::KeptCopy* kept_copy() { return kept_.get(); }
    // Afslut answered Yes: the end is a clean one, and the copy goes.
    void close_after_question();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void keep_later();
    void keep_portion();
    void after_activation();
    std::unique_ptr<trelvo::KeptCopy> kept_;
    QTimer keep_pause_;
    QTimer keep_latest_;
    QTimer keep_more_;
    bool asked_to_close_ = false;

    // The class's pictures: a folder chosen, the gallery shown, a picture opened from it.
public:
    void open_gallery();
    // The gallery for these folders and files; the picture chosen in it is opened.
    void show_gallery(const std::vector<std::string>& sources);

private:
    void caption_gallery_item();

    // What an action did, told to the screen reader; the picture described on request.
public:
    void speak(const QString& sentence);

private:
    void build_speech();
    QAction* describe_ = nullptr;
    bool pending_replay_ = false;

    // Redo and the replay band.
public:
    void show_replay(const trelvo::ReplayView& v);
    ReplayBand* replay_band() const { return replay_band_; }

private:
    void build_replay();
    void apply_replay_language(bool english);
    QAction* gentag_ = nullptr;
    QAction* se_tegningen_ = nullptr;
    ReplayBand* replay_band_ = nullptr;
    QTimer replay_timer_;
    std::vector<QShortcut*> replay_keys_;
};
