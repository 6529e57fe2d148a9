#include "gui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "gui/colour_grid.h"
#include "gui/drawing_area.h"
#include "gui/help_window.h"

namespace {

// A choice of one value among several, read as "line colour, red": a combo box is the role
// every screen reader reads that way, and the one whose value changes it announces.
class GridAccessible : public QAccessibleWidget {
public:
    explicit GridAccessible(ColourGrid* grid) : QAccessibleWidget(grid, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return static_cast<ColourGrid*>(widget())->value_text();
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
    if (class_name == QLatin1String("HelpWindow")) return new HelpAccessible(static_cast<QWidget*>(object));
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
