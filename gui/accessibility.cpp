#include "gui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBrowser>

#include "gui/colour_grid.h"
#include "gui/drawing_area.h"
#include "gui/guide_accessible.h"
#include "gui/help_window.h"

namespace {

// A choice of one colour among sixteen, read as "line colour, red" when Tab reaches it: the
// name carries the colour. A combo box would be the obvious role, but Orca reads a combo box's
// name without its value, and a grid has no items for it to read.
class GridAccessible : public QAccessibleWidget {
public:
    explicit GridAccessible(ColourGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {}

    QString text(QAccessible::Text t) const override
    {
        auto* grid = static_cast<ColourGrid*>(widget());
        if (t == QAccessible::Value) return grid->value_text();
        if (t == QAccessible::Name) {
            const QString name = QAccessibleWidget::text(t);
            const QString value = grid->value_text();
            return value.isEmpty() ? name : name + QStringLiteral(", ") + value;
        }
        return QAccessibleWidget::text(t);
    }
};

// A notification that is never seen: each sentence is its name, and its showing again is
// what makes Orca read it. Qt 6.4 sends property changes with the object in place of the new
// text, and Orca drops those; a notification shown it reads by asking for its name.
class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Announcer"));
        setFixedSize(1, 1);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QString sentence;
};

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return static_cast<Announcer*>(widget())->sentence;
        return QAccessibleWidget::text(t);
    }
};

class DrawingAccessible : public QAccessibleWidget {
public:
    explicit DrawingAccessible(DrawingArea* area) : QAccessibleWidget(area, QAccessible::Canvas) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) return static_cast<DrawingArea*>(widget())->description();
        return QAccessibleWidget::text(t);
    }
};

class HelpAccessible : public QAccessibleWidget {
public:
    explicit HelpAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* factory(const QString& class_name, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    if (class_name == QLatin1String("ColourGrid")) return new GridAccessible(static_cast<ColourGrid*>(object));
    if (class_name == QLatin1String("DrawingArea")) return new DrawingAccessible(static_cast<DrawingArea*>(object));
    if (object->objectName() == QLatin1String("Announcer")) return new AnnouncerAccessible(static_cast<QWidget*>(object));
    if (class_name == QLatin1String("HelpWindow")) return new HelpAccessible(static_cast<QWidget*>(object));
    if (class_name == QLatin1String("QTextBrowser") && object->objectName() == QLatin1String("HelpBrowser"))
        return guide_accessible(static_cast<QTextBrowser*>(object));
    return nullptr;
}

}  // namespace

void install_accessibility()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

void announce_description(QObject* drawing_area)
{
    QAccessibleEvent e(drawing_area, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&e);
}

void announce_text(QWidget* window, const QString& text)
{
    auto* announcer = static_cast<Announcer*>(
        window->findChild<QWidget*>(QStringLiteral("Announcer"), Qt::FindDirectChildrenOnly));
    if (!announcer) {
        announcer = new Announcer(window);
        announcer->move(0, 0);
        announcer->lower();
        announcer->show();
    }
    announcer->sentence = text;
    QAccessibleEvent e(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&e);
}
