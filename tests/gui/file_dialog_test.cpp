// The file commands in the real window: the real QFileDialog, the menu items, and a file
// named from outside opened after the first activation.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>

#include "files/drawing_file.h"
#include "gui/heard_file_dialog.h"
#include "tests/gui/modal_answer.h"
#include "tests/gui/window_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Hands the next file dialog to `act` once it is on the screen; gives up after two seconds,
// so a dialog that never comes fails the expectations instead of hanging the test.
void on_file_dialog(std::function<void(QFileDialog&)> act)
{
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, act] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (d && d->isVisible()) {
            poll->deleteLater();
            act(*d);
        } else if (++*tries > 200) {
            poll->deleteLater();
        }
    });
    poll->start(10);
}

// accept() is the dialog's OK button; it is protected, but a slot.
void press_ok(QFileDialog& d) { QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection); }

QLineEdit* name_field(QFileDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

// The pupil goes to the test's folder in the dialog.
void go_to(QFileDialog& d, const trelvo::TempFolder& dir)
{
    d.setDirectory(QString::fromStdString(dir.path().string()));
}

// The window with the program's own dialogs.
struct RealDialogsWindow {
    QtDialogs dialogs;
    MainWindow window{dialogs};
    RealDialogsWindow() { open_window(window); }
};

TEST(RealFileDialog, SavingHusUnderModel2WritesHusTb2AndShowsTheModelsType)
{
    trelvo::TempFolder dir;
    RealDialogsWindow w;
    auto& form = w.window.form();
    form.skift_model(2);
    form.SpeedButton1Click();

    QString filter, title, preset;
    QFileDialog::FileMode mode{};
    bool ran = false;
    on_file_dialog([&](QFileDialog& d) {
        ran = true;
        filter = d.selectedNameFilter();
        title = d.windowTitle();
        mode = d.fileMode();
        go_to(d, dir);
        QLineEdit* edit = name_field(d);
        ASSERT_NE(edit, nullptr);
        preset = edit->text();
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("hus"));
        press_ok(d);
    });
    w.window.controls().Gembillede1->trigger();

    ASSERT_TRUE(ran);
    EXPECT_EQ(title, QStringLiteral("Gem billede"));
    EXPECT_EQ(filter, QStringLiteral("Billede model2 (*.tb2)"));
    // The proposal "*.tb2" is the chosen type, never a name in the field.
    EXPECT_EQ(preset, QString());
    EXPECT_EQ(mode, QFileDialog::AnyFile);
    EXPECT_EQ(trelvo::read_bytes(dir / "hus.tb2"),
              trelvo::files::gem_liste(form.state(), form.state().billede));
}

TEST(RealFileDialog, AFilterIsNeverReturnedAsANameAndNoSuchFileIsMade)
{
    // Save pressed at once, and a pattern typed in: neither ends the dialog or makes a file;
    // the pattern becomes the dialog's filter.
    trelvo::TempFolder dir;
    RealDialogsWindow w;
    bool open_after_save = false, back_with_pattern = false;
    on_file_dialog([&](QFileDialog& d) {
        go_to(d, dir);
        press_ok(d);
        open_after_save = d.isVisible();
        on_file_dialog([&](QFileDialog& again) {
            back_with_pattern = again.nameFilters().contains(QStringLiteral("*.tb1"));
            again.reject();
        });
        name_field(d)->setText(QStringLiteral("*.tb1"));
        press_ok(d);
        if (d.isVisible()) {
            back_with_pattern = true;  // the dialog took the pattern itself and stays open
            d.reject();
        }
    });
    w.window.controls().Gembillede1->trigger();
    EXPECT_TRUE(open_after_save);
    EXPECT_TRUE(back_with_pattern);
    EXPECT_EQ(dir.names(), std::vector<std::string>{});
    EXPECT_TRUE(w.window.form().state().billede.empty());
}

TEST(RealFileDialog, ReplacingAnExistingFileAsksFirst)
{
    trelvo::TempFolder dir;
    trelvo::write_bytes(dir / "hus.tb1", "old");
    RealDialogsWindow w;

    ModalAnswer question;
    bool still_open = false;
    on_file_dialog([&](QFileDialog& d) {
        go_to(d, dir);
        QLineEdit* edit = name_field(d);
        ASSERT_NE(edit, nullptr);
        edit->setText(QStringLiteral("hus"));
        question.arm([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
        press_ok(d);  // asks about hus.tb1; No keeps the dialog open
        still_open = d.isVisible();
        d.reject();
    });
    w.window.controls().Gembillede1->trigger();

    EXPECT_TRUE(question.seen);
    EXPECT_TRUE(question.text.contains(QStringLiteral("hus.tb1"))) << question.text.toStdString();
    EXPECT_TRUE(still_open);
    EXPECT_EQ(trelvo::read_bytes(dir / "hus.tb1"), "old");
}

TEST(RealFileDialog, OpeningTakesOnlyAnExistingFileAndLoadsIt)
{
    trelvo::TempFolder dir;
    RealDialogsWindow w;
    auto& s = w.window.form().state();
    trelvo::Liste steps;
    trelvo::opdat(steps, trelvo::trin, 0, true, s.midt_x, s.midt_y, s.midt_x + 24, s.midt_y, 0, 0, 1);
    std::string bytes;
    trelvo::files::gem_liste(bytes, 1, 24, s.midt_x, s.midt_y, steps);
    trelvo::write_bytes(dir / "hus.tb1", bytes);

    QString filter;
    QFileDialog::FileMode mode{};
    on_file_dialog([&](QFileDialog& d) {
        filter = d.selectedNameFilter();
        mode = d.fileMode();
        go_to(d, dir);
        QLineEdit* edit = name_field(d);
        ASSERT_NE(edit, nullptr);
        edit->setText(QStringLiteral("hus.tb1"));
        press_ok(d);
    });
    w.window.controls().Hentbillede1->trigger();

    EXPECT_EQ(filter, QStringLiteral("Billede (*.tb*)"));
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    EXPECT_EQ(s.billede, steps);
    EXPECT_EQ(s.pos_x, s.midt_x + 24.0);
}

// A pupil who cannot see the dialog hears the name that will really be written, the added
// ending included, and hears that a name to open is not there, with its folder.
TEST(RealFileDialog, TheNameThatWillBeWrittenAndAMissingNameAreSaid)
{
    trelvo::TempFolder dir;
    trelvo::write_bytes(dir / "sol.tb1", "x");
    std::filesystem::create_directory(dir / "mappe");
    RealDialogsWindow w;

    // Whatever the dialog hands back is what the line said, word for word, with the name
    // typed fresh into a dialog where an earlier name had chosen a file in the list.
    struct Typed {
        const char* name;
        const char* heard;
    };
    const Typed typed[] = {{"hus", "Gemmes som hus.tb1"}, {"hus.tb1", "Gemmes som hus.tb1"},
                           {"mit.hus", "Gemmes som mit.hus"}, {"mappe/sol", "Gemmes som sol.tb1"}};
    QtDialogs dialogs;
    Dialogs::FileChoice choice;
    choice.title = QStringLiteral("Gem billede");
    choice.filters = {QStringLiteral("Billede model1 (*.tb1)")};
    choice.suffix = QStringLiteral("tb1");
    choice.saved_as = QStringLiteral("Gemmes som %1");
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.name);
        QString heard_then, heard_before;
        ModalAnswer replace;
        on_file_dialog([&](QFileDialog& d) {
            go_to(d, dir);
            auto* heard = qobject_cast<HeardFileDialog*>(&d);
            ASSERT_NE(heard, nullptr);
            // Typed as a pupil types, into the field that has the keyboard.
            QApplication::setActiveWindow(&d);
            name_field(d)->setFocus();
            ASSERT_TRUE(name_field(d)->hasFocus());
            QTest::keyClicks(name_field(d), QStringLiteral("sol"));
            heard_before = heard->heard();
            name_field(d)->selectAll();
            QTest::keyClick(name_field(d), Qt::Key_Backspace);
            QTest::keyClicks(name_field(d), QString::fromUtf8(t.name));
            heard_then = heard->heard();
            // A question about replacing sol.tb1 would mean the earlier name was still chosen.
            replace.arm([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
            press_ok(d);
            if (d.isVisible()) d.reject();
        });
        const QString path = dialogs.save_file(nullptr, choice);
        EXPECT_FALSE(replace.seen) << replace.text.toStdString();
        EXPECT_EQ(heard_before, QStringLiteral("Gemmes som sol.tb1"));
        EXPECT_EQ(heard_then, QString::fromUtf8(t.heard));
        EXPECT_EQ(QStringLiteral("Gemmes som ") + QFileInfo(path).fileName(), heard_then);
    }
    // A folder's name or a pattern saves nothing, so nothing is said of a name.
    for (const char* name : {"mappe", "*.tb1"}) {
        QString heard_then = QStringLiteral("?");
        on_file_dialog([&](QFileDialog& d) {
            go_to(d, dir);
            QApplication::setActiveWindow(&d);
            name_field(d)->setFocus();
            QTest::keyClicks(name_field(d), QString::fromUtf8(name));
            heard_then = qobject_cast<HeardFileDialog*>(&d)->heard();
            d.reject();
        });
        dialogs.save_file(nullptr, choice);
        EXPECT_EQ(heard_then, QString()) << name;
    }

    // Opening: a name that is not there keeps the dialog open and says so with the folder;
    // "sol" is not "sol.tb1".
    const QString folder = QDir::toNativeSeparators(QString::fromStdString(dir.path().string()));
    QStringList said;
    bool open_after = false;
    on_file_dialog([&](QFileDialog& d) {
        go_to(d, dir);
        auto* heard = qobject_cast<HeardFileDialog*>(&d);
        ASSERT_NE(heard, nullptr);
        for (const char* name : {"ingen", "sol"}) {
            name_field(d)->setText(QString::fromUtf8(name));
            press_ok(d);
            said << heard->heard();
        }
        // Reached by Tab, the list says the entry it stands on: the first, where none was chosen.
        auto* list = d.findChild<QAbstractItemView*>(QStringLiteral("listView"));
        ASSERT_NE(list, nullptr);
        QTRY_VERIFY(list->model()->rowCount(list->rootIndex()) > 0);
        QApplication::setActiveWindow(&d);
        list->setFocus(Qt::TabFocusReason);
        QWidget* announcer = d.findChild<QWidget*>(QStringLiteral("Announcer"));
        ASSERT_NE(announcer, nullptr);
        said << QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name);
        open_after = d.isVisible();
        d.reject();
    });
    w.window.controls().Hentbillede1->trigger();
    EXPECT_TRUE(open_after);
    EXPECT_EQ(said, QStringList({QStringLiteral("Der er ingen fil, der hedder ingen, i mappen ") + folder,
                                 QStringLiteral("Der er ingen fil, der hedder sol, i mappen ") + folder,
                                 QStringLiteral("mappe")}));
    EXPECT_TRUE(w.window.form().state().billede.empty());
}

class FileMenu : public WindowTest {};

TEST_F(FileMenu, EachItemRunsItsCommand)
{
    trelvo::TempFolder dir;
    window->form().SpeedButton1Click();
    const trelvo::Liste picture = state().billede;
    dialogs->file_answers = {QString::fromStdString(dir / "a.tb1"),
                             QString::fromStdString(dir / "a.op1")};
    c().Gembillede1->trigger();
    c().Gemoptagelse1->trigger();
    ASSERT_TRUE(trelvo::read_bytes(dir / "a.tb1"));
    ASSERT_EQ(trelvo::read_bytes(dir / "a.op1"), "1\r\n24\r\n");

    dialogs->file_answers = {QString::fromStdString(dir / "a.op1"),
                             QString::fromStdString(dir / "a.tb1")};
    state().optagelse = picture;
    c().Gem1->trigger();
    EXPECT_TRUE(state().optagelse.empty());
    state().billede.clear();
    c().Hentbillede1->trigger();
    EXPECT_EQ(state().billede.size(), 1u);
    ASSERT_EQ(dialogs->file_choices.size(), 4);
    EXPECT_EQ(dialogs->file_choices[0].filters.size(), 6);
    EXPECT_EQ(dialogs->file_choices[0].filter, 0);
    EXPECT_EQ(dialogs->file_choices[1].filter, 3);
    EXPECT_EQ(dialogs->file_choices[2].filters,
              (QStringList{QStringLiteral("Billede (*.tb*)"), QStringLiteral("Optagelse (*.op*)")}));
    EXPECT_EQ(dialogs->file_choices[2].filter, 1);
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST(OpenAfterActivation, AFileNamedFromOutsideLoadsOnceTheWindowIsUpWithTheModelQuestion)
{
    trelvo::TempFolder dir;
    {
        // Written around the centre 0, 0: the points are relative to the centre in any case.
        trelvo::Liste steps;
        trelvo::opdat(steps, trelvo::trin, 0, true, 0, 0, 0, -24, -90, -90, 1);
        std::string bytes;
        trelvo::files::gem_liste(bytes, 3, 12, 0, 0, steps);
        trelvo::write_bytes(dir / "hus.tb3", bytes);
    }
    ScriptedDialogs dialogs;
    dialogs.answers = {true};
    MainWindow window(dialogs);
    window.open_after_activation(QString::fromStdString(dir / "hus.tb3"));
    open_window(window);
    const auto& s = window.form().state();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.billede.empty(); }));
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(s.model, 3);
    EXPECT_EQ(s.afstand, 12);
    EXPECT_EQ(s.billede.back().y2, s.midt_y - 24.0);

    // Once the window is up, a name is loaded at once; a name of no drawing file is refused.
    window.open_after_activation(QString::fromStdString(dir / "hus.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages.isEmpty(); }));
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Fil type !")});
}

}  // namespace
