#pragma once
// The replay band under the drawing area: the slider over the steps, a step back and
// forward, play and pause, the speed, "continue from here", close, and the counter. It only
// shows what the window's logic says and passes the pupil's presses on.

#include <QFrame>

#include "app/replay.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

class ReplayBand : public QFrame {
    Q_OBJECT
public:
    explicit ReplayBand(QWidget* parent);

    void show_view(const trelvo::ReplayView& v);
    void apply_language(bool english);

    QSlider* slider = nullptr;
    QPushButton* back = nullptr;
    QPushButton* forward = nullptr;
    QPushButton* play = nullptr;
    QComboBox* speed = nullptr;
    QPushButton* go_on = nullptr;
    QPushButton* close = nullptr;
    QLabel* count = nullptr;
};
