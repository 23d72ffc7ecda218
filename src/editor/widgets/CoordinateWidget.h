#pragma once

#include "core/model/Coordinate.h"
#include "core/model/ManagedObjectContext.h"
#include "panes/BaseFloatingWidget.h"

#include <QPointer>

class ManagedObjectContext;
class Place;
class QComboBox;
class QLineEdit;
class QTabWidget;

// The popover that edits one coordinate of a place, its latitude (mode 0) or longitude (mode 1):
// degrees, minutes, seconds and a direction on one tab, one signed decimal on the other. Every
// change is written at once; a coordinate left empty is removed when the popover closes.
class CoordinateWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    CoordinateWidget(Place *place, int mode, QObject *parent = nullptr);
    ~CoordinateWidget() override;

    // Makes the form's coordinate controls open this popover.
    static void registerAsCoordinatePresenter();

    Place *place() const;
    int mode() const { return m_mode; }
    QTabWidget *tabView() const { return m_tabView; }
    QLineEdit *hoursTextField() const { return m_hoursTextField; }
    QLineEdit *minutesTextField() const { return m_minutesTextField; }
    QLineEdit *secondsTextField() const { return m_secondsTextField; }
    QComboBox *directionPopUpButton() const { return m_directionPopUpButton; }
    QLineEdit *decimalTextField() const { return m_decimalTextField; }

    void valueChanged();
    void decimalValueChanged();
    void updateValues();
    void updateDecimalValues();

    QString nibName() const override { return QStringLiteral("CoordinateWidget"); }
    void teardown() override;

protected:
    void widgetDidOpen() override;
    void widgetWillClose() override;

private:
    bool placeIsEditable() const;
    Coordinate::Axis axis() const { return m_mode == 0 ? Coordinate::Latitude : Coordinate::Longitude; }
    QString componentKey(const char *part) const;
    void writeComponent(Coordinate *coordinate, const QString &key, const QVariant &value);

    // The place is a model object, not a QObject: it is looked up again by its id on each use,
    // so a place deleted while the popover is open is never written to.
    QString m_placeID;
    QPointer<ManagedObjectContext> m_context;
    int m_mode = 0;
    QTabWidget *m_tabView = nullptr;
    QLineEdit *m_hoursTextField = nullptr;
    QLineEdit *m_minutesTextField = nullptr;
    QLineEdit *m_secondsTextField = nullptr;
    QComboBox *m_directionPopUpButton = nullptr;
    QLineEdit *m_decimalTextField = nullptr;
    bool m_updating = false;
};
