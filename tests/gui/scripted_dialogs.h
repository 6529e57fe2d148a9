#pragma once
// Answers the window's questions from a script and keeps every text it was shown.

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

#include "gui/dialogs.h"

class ScriptedDialogs : public Dialogs {
public:
    std::deque<bool> answers;  // consumed in order; when empty, the answer is No
    QStringList questions;
    QStringList messages;

    bool confirm(QWidget*, const QString& text) override
    {
        questions << text;
        if (answers.empty()) return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void message(QWidget*, const QString& text) override { messages << text; }

    // Printing: the print dialog sets the printer up with print_to and answers print_ok;
    // the name box answers name_answer (nothing: Cancel).
    bool print_ok = false;
    std::function<void(QPrinter&)> print_to;
    std::optional<QString> name_answer;
    QStringList name_captions;
    bool print_setup(QWidget*, QPrinter& printer) override
    {
        if (print_to) print_to(printer);
        return print_ok;
    }
    std::optional<QString> name(QWidget*, const QString& caption) override
    {
        name_captions << caption;
        return name_answer;
    }
    // The print's name box answers swell_answer for its choice of swell paper.
    bool swell_answer = false;
    QStringList swell_texts;
    std::optional<QString> name_for_print(QWidget* owner, const QString& caption, const QString& swell_text,
                                          bool& swell) override
    {
        swell_texts << swell_text;
        const auto answer = name(owner, caption);
        swell = answer && swell_answer;
        return answer;
    }
    // The folder dialog takes its answer from file_answers too.
    QString open_folder(QWidget*, const QString& title) override
    {
        FileChoice c;
        c.title = title;
        return file(c);
    }
    // File dialogs: names answered in order; when none is left, the dialog is cancelled.
    QStringList file_answers;
    QList<FileChoice> file_choices;
    QString save_file(QWidget*, const FileChoice& choice) override { return file(choice); }
    QString open_file(QWidget*, const FileChoice& choice) override { return file(choice); }
    QString file(const FileChoice& choice)
    {
        file_choices << choice;
        return file_answers.isEmpty() ? QString() : file_answers.takeFirst();
    }
};
