#pragma once
// Answers the window's questions from a script and keeps every text it was shown.

#include <QStringList>

#include <deque>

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
