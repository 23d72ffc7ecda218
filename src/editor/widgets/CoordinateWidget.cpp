/*
 * Edits one axis of a place's coordinate in two forms that follow each other. A finished edit on
 * the degrees tab goes through valueChanged, which clamps the parts, writes them and refreshes the
 * decimal tab; one on the decimal tab goes through decimalValueChanged, which parses the text,
 * stores it and refreshes the degrees tab. Both look the place up anew through place() and do
 * nothing when it is null. While fields are being filled, m_updating is set, so a refresh is not
 * taken for an edit. On closing, pending decimal text is stored before the coordinate is tested
 * for being empty.
 */
#include "editor/widgets/CoordinateWidget.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "freeform/FreeformControlsPopoverEditors.h"
#include "platform/L10n.h"
#include "stats/TovaneStats.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCoordinate"));
}

// Decides whether a write can be skipped. An unset value equals only another unset one, so unset
// and false count as different.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid())
        return true;
    // Booleans are compared as such, because a stored 1 and true would give the different texts
    // "1" and "true". Other values compare as text, so the number 5 equals "5".
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool)
        return a.toBool() == b.toBool();
    return a.toString() == b.toString();
}

// Seconds as the locale shows them, at most five fraction digits.
QString localizedSeconds(double seconds)
{
    QString result = QLocale().toString(seconds, 'f', 5);
    const QString point = QLocale().decimalPoint();
    // Zeros are cut only behind a decimal point, so 30 cannot shrink to 3: "12.50000" becomes
    // "12.5", and "30.00000" becomes "30." and then loses the point as well.
    if (result.contains(point)) {
        while (result.endsWith(QLatin1Char('0')))
            result.chop(1);
        if (result.endsWith(point))
            result.chop(point.size());
    }
    return result;
}

} // namespace

// Any mode other than 0 counts as longitude. A null place, or one without a context, leaves the id
// empty, so place() returns null and the fields stay blank.
CoordinateWidget::CoordinateWidget(Place *place, int mode, QObject *parent)
    : BaseFloatingWidget(parent), m_mode(mode == 0 ? 0 : 1)
{
    if (place && place->managedObjectContext()) {
        m_context = place->managedObjectContext();
        m_placeID = m_context->idForObject(place);
    }
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("CoordinateWidget"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(text(m_mode == 0 ? "_Coordinate_Latitude" : "_Coordinate_Longitude"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    m_tabView = new QTabWidget;
    layout->addWidget(m_tabView);

    auto *dms = new QWidget;
    auto *dmsLayout = new QHBoxLayout(dms);
    auto field = [](const QString &name, int width) {
        auto *edit = new QLineEdit;
        edit->setObjectName(name);
        edit->setFixedWidth(width);
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    m_hoursTextField = field(QStringLiteral("hoursTextField"), 44);
    m_minutesTextField = field(QStringLiteral("minutesTextField"), 36);
    m_secondsTextField = field(QStringLiteral("secondsTextField"), 72);
    m_directionPopUpButton = new QComboBox;
    m_directionPopUpButton->setObjectName(QStringLiteral("directionPopUpButton"));
    // The item data, not the index, carries the meaning: 1 is south or west, 0 north or east. West
    // comes first in its list, so index and data differ there.
    if (m_mode == 0) {
        m_directionPopUpButton->addItem(text("_Coordinate_North"), 0);
        m_directionPopUpButton->addItem(text("_Coordinate_South"), 1);
    } else {
        m_directionPopUpButton->addItem(text("_Coordinate_West"), 1);
        m_directionPopUpButton->addItem(text("_Coordinate_East"), 0);
    }
    dmsLayout->addWidget(m_hoursTextField);
    dmsLayout->addWidget(new QLabel(QStringLiteral("°")));
    dmsLayout->addWidget(m_minutesTextField);
    dmsLayout->addWidget(new QLabel(QStringLiteral("′")));
    dmsLayout->addWidget(m_secondsTextField);
    dmsLayout->addWidget(new QLabel(QStringLiteral("″")));
    dmsLayout->addWidget(m_directionPopUpButton);
    m_tabView->addTab(dms, text("_Coordinate_DegreesMinutesSecondsTab"));

    auto *decimal = new QWidget;
    auto *decimalLayout = new QHBoxLayout(decimal);
    m_decimalTextField = field(QStringLiteral("decimalTextField"), 160);
    m_decimalTextField->setPlaceholderText(m_mode == 0 ? QStringLiteral("48.5N") : QStringLiteral("12.5W"));
    decimalLayout->addWidget(m_decimalTextField);
    decimalLayout->addStretch();
    m_tabView->addTab(decimal, text("_Coordinate_DecimalTab"));

    // These signals come from the user finishing a field or picking an item; setText and
    // setCurrentIndex, which the refreshes use, do not send them.
    for (QLineEdit *edit : {m_hoursTextField, m_minutesTextField, m_secondsTextField})
        connect(edit, &QLineEdit::editingFinished, this, [this] { valueChanged(); });
    connect(m_directionPopUpButton, &QComboBox::activated, this, [this] { valueChanged(); });
    connect(m_decimalTextField, &QLineEdit::editingFinished, this, [this] { decimalValueChanged(); });
    content->adjustSize();
    setContentView(content);
    updateValues();
    updateDecimalValues();
}

CoordinateWidget::~CoordinateWidget()
{
    CoordinateWidget::teardown();
}

void CoordinateWidget::registerAsCoordinatePresenter()
{
    FreeformControlsPopoverEditors::setCoordinatePresenter([](BaseObject *object, int mode, QWidget *control) {
        if (!object || !object->isKindOfEntity(QStringLiteral("Place")) || !control)
            return;
        // The local share ends with this call, so the popover lives on only through a share taken
        // while it is shown.
        auto widget = std::make_shared<CoordinateWidget>(static_cast<Place *>(object), mode);
        widget->showAttachedToView(control, QSize(), BaseFloatingWidget::Edge::Top);
    });
}

// Returns null after teardown, when the context is gone, or when the id no longer leads to a live
// Place. Callers must test the result on each use and not keep it.
Place *CoordinateWidget::place() const
{
    BaseObject *object = m_context && !m_placeID.isEmpty() ? m_context->objectForID(m_placeID) : nullptr;
    if (!object || object->isDeleted() || !object->managedObjectContext() || !object->isKindOfEntity(QStringLiteral("Place")))
        return nullptr;
    return static_cast<Place *>(object);
}

bool CoordinateWidget::placeIsEditable() const
{
    return place() != nullptr;
}

// Joins axis and part, so "Degrees" gives "latitudeDegrees" in mode 0 and "longitudeDegrees" in
// mode 1.
QString CoordinateWidget::componentKey(const char *part) const
{
    return (m_mode == 0 ? QStringLiteral("latitude") : QStringLiteral("longitude")) + QLatin1String(part);
}

void CoordinateWidget::writeComponent(Coordinate *coordinate, const QString &key, const QVariant &value)
{
    // An unchanged field leaves the place unchanged.
    if (!sameValue(coordinate->componentValue(key), value))
        coordinate->setComponentValue(key, value);
}

// Reads all the parts again whichever one was edited, brings them into range and writes those that
// differ from the stored ones.
void CoordinateWidget::valueChanged()
{
    Place *p = place();
    if (!p || m_updating)
        return;
    // Text that is not a whole number, such as a blank or "4.5", reads as 0, which is stored below
    // as an unset part.
    const int degrees = m_hoursTextField->text().trimmed().toInt();
    const int minutes = m_minutesTextField->text().trimmed().toInt();
    double seconds = 0;
    if (!m_secondsTextField->text().trimmed().isEmpty())
        seconds = Coordinate::numberFromText(m_secondsTextField->text(), QLocale()).value_or(0);
    // Only the field is cleared here; the negative number itself ends up as an unset value through
    // the test for at least 1 below.
    if (degrees < 0)
        m_hoursTextField->clear();
    if (minutes < 0)
        m_minutesTextField->clear();
    if (seconds < 0) {
        m_secondsTextField->clear();
        seconds = 0;
    }
    // The cap is the largest value below 60 with five digits, so formatting cannot round it up to
    // 60: 75 becomes 59.99999.
    seconds = std::min(seconds, 59.99999);
    // This also runs for blank fields, so it can leave an empty coordinate behind; widgetWillClose
    // removes that one.
    Coordinate *c = p->createCoordinate();
    if (!c)
        return;
    // One degree is left for the minutes and seconds: 89° 59′ 59.99999″ is still below 90. A typed
    // 95 is stored as 89 for a latitude.
    const int maximumDegrees = m_mode == 0 ? 89 : 179;
    // The direction first: a zero value keeps its sign for the degrees that follow.
    writeComponent(c, componentKey(m_mode == 0 ? "IsSouth" : "IsWest"),
                   m_directionPopUpButton->currentData().toInt() == 1);
    writeComponent(c, componentKey("Degrees"),
                   degrees >= 1 ? QVariant(QString::number(std::min(degrees, maximumDegrees))) : QVariant());
    const int m = std::min(std::max(minutes, 0), 59);
    writeComponent(c, componentKey("Minutes"), m ? QVariant(QString::number(m)) : QVariant());
    QString secondsText;
    if (seconds > 0) {
        secondsText = QString::number(seconds, 'f', 5);
        while (secondsText.endsWith(QLatin1Char('0')))
            secondsText.chop(1);
        if (secondsText.endsWith(QLatin1Char('.')))
            secondsText.chop(1);
    }
    writeComponent(c, componentKey("Seconds"), seconds > 0 ? QVariant(secondsText) : QVariant());
    // Called after the direction and the three numbers are written, so it works on the finished
    // coordinate, not on a mix of old and new parts.
    c->updateGeoNameIDInPlaceAccordingToCoordinate();
    updateDecimalValues();
}

void CoordinateWidget::decimalValueChanged()
{
    Place *p = place();
    if (!p || m_updating)
        return;
    const std::optional<double> value = Coordinate::decimalValueFromText(m_decimalTextField->text(), axis(), QLocale());
    if (!value) {
        // Unreadable or beyond the poles or the antimeridian: nothing is stored.
        QApplication::beep();
        // The refused text is replaced by the stored value, or cleared when the place has no
        // coordinate.
        updateValues();
        updateDecimalValues();
        return;
    }
    Coordinate *c = p->createCoordinate();
    if (!c)
        return;
    // Text that parses to exactly the stored value causes no write.
    if (c->decimalValue(axis()) != *value)
        c->setDecimalValue(axis(), *value);
    c->updateGeoNameIDInPlaceAccordingToCoordinate();
    updateValues();
}

void CoordinateWidget::updateValues()
{
    // The guard restores the former value on every way out, including the early return below.
    const QScopedValueRollback<bool> guard(m_updating, true);
    Place *p = place();
    Coordinate *c = p ? p->coordinate() : nullptr;
    if (!c) {
        m_hoursTextField->clear();
        m_minutesTextField->clear();
        m_secondsTextField->clear();
        return;
    }
    if (const QVariant degrees = c->componentValue(componentKey("Degrees")); degrees.isValid())
        m_hoursTextField->setText(degrees.toString());
    if (const QVariant minutes = c->componentValue(componentKey("Minutes")); minutes.isValid())
        m_minutesTextField->setText(minutes.toString());
    if (const QVariant seconds = c->componentValue(componentKey("Seconds")); seconds.isValid())
        m_secondsTextField->setText(localizedSeconds(seconds.toString().toDouble()));
    // An unset direction reads as false and so selects north or east.
    const int tag = c->componentValue(componentKey(m_mode == 0 ? "IsSouth" : "IsWest")).toBool() ? 1 : 0;
    m_directionPopUpButton->setCurrentIndex(m_directionPopUpButton->findData(tag));
}

void CoordinateWidget::updateDecimalValues()
{
    const QScopedValueRollback<bool> guard(m_updating, true);
    Place *p = place();
    Coordinate *c = p ? p->coordinate() : nullptr;
    if (!c) {
        m_decimalTextField->clear();
        return;
    }
    // At most twelve significant digits in the user's locale, without trailing zeros: 48.5 shows
    // as "48.5" or "48,5".
    m_decimalTextField->setText(QLocale().toString(c->decimalValue(axis()), 'g', 12));
}

void CoordinateWidget::widgetDidOpen()
{
    BaseFloatingWidget::widgetDidOpen();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("CoordinateWidget"));
}

// The pending text must be stored before the empty test, or a coordinate just typed could be
// removed. The modified flag is reset by setText, so it is set only if the user typed since the
// last refresh. Tab 1 is the decimal tab.
void CoordinateWidget::widgetWillClose()
{
    // What is still being typed counts.
    if (m_tabView && m_tabView->currentIndex() == 1 && m_decimalTextField->isModified())
        decimalValueChanged();
    if (Place *p = place(); p && p->coordinate() && p->coordinate()->isEmpty())
        p->removeCoordinate();
    BaseFloatingWidget::widgetWillClose();
}

void CoordinateWidget::teardown()
{
    // With the id gone place() returns null, so a field that still reports an edit after this
    // point writes nothing.
    m_placeID.clear();
    m_context = nullptr;
    BaseFloatingWidget::teardown();
}

namespace {
// The form's coordinate controls open this popover from the start.
const bool coordinatePresenterRegistered = [] {
    // Runs during static initialisation, before main has created the QApplication. Widgets may
    // therefore be built only inside the presenter, not while registering it.
    CoordinateWidget::registerAsCoordinatePresenter();
    return true;
}();
} // namespace
