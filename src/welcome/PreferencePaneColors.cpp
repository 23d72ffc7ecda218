/*
 * Edits ten colours, five kinds of person in a light and a dark variant, that are kept as text in
 * the user defaults. A click on a well opens a colour dialog, and setColor writes the chosen
 * colour under its key. The observers added in the constructor react to the key by clearing the
 * colour cache and redrawing the wells, so a change made elsewhere takes the same path. The
 * defaults key ties it together: it is the observed key, the name of the button and the index into
 * m_wells.
 */
#include "PreferencePaneColors.h"

#include "PreferencePaneControls.h"
#include "PreferencePaneRegistry.h"
#include "panes/PaneCategory.h"
#include "panes/PaneCategoryContainer.h"
#include "platform/ColorText.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

ALR_REGISTER_PREFERENCE_PANE(PreferencePaneColors)

namespace {

using C = CommonColorsHelper;

// The order gives the rows of the grid. The titles in kRowTitleKeys are matched by position, so
// both arrays must change together, along with GenderColorCount.
const C::GenderColor kRows[PreferencePaneColors::GenderColorCount] = {
    C::ManColor, C::WomanColor, C::UnknownGenderColor, C::IntersexColor, C::ChildColor};

const char *const kRowTitleKeys[PreferencePaneColors::GenderColorCount] = {
    "_PreferencePaneColors_Man", "_PreferencePaneColors_Woman",
    "_PreferencePaneColors_UnknownGender", "_PreferencePaneColors_Intersex",
    "_PreferencePaneColors_Child"};

QIcon swatch(const QColor &color)
{
    // The pixmap starts transparent so that the rounded corners and the alpha of the colour stay
    // visible. The 1 pixel pen is centred on the outline, so the half pixel inset puts its left
    // edge at 0 and its right edge at 44, inside the pixmap.
    QPixmap pixmap(44, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(C::tertiaryLabelColor(), 1));
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 43, 17), 3, 3);
    return QIcon(pixmap);
}

} // namespace

QColor PreferencePaneColorsColorValueTransformer::colorFromString(const QString &text)
{
    return ColorText::colorFromArgbString(text);
}

// The alpha digits come first: a red of 255 with an alpha of 128 becomes #80FF0000.
QString PreferencePaneColorsColorValueTransformer::stringFromColor(const QColor &color)
{
    return ColorText::argbStringFromColor(color);
}

PreferencePaneColors::PreferencePaneColors()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    for (const C::GenderColor color : kRows)
        for (const bool dark : {false, true})
            defaults.addObserver(this, C::defaultsKeyForGenderColor(color, dark),
                                 [this](const QString &, const QVariant &) {
                                     // The cache goes first, because refreshWells reads the
                                     // colours through the same helper and could otherwise draw
                                     // the old one.
                                     C::resetColorCache();
                                     refreshWells();
                                 });
    m_observing = true;
}

PreferencePaneColors::~PreferencePaneColors()
{
    teardown();
}

// Runs on request and again from the destructor; m_observing keeps the observers from being
// removed twice. Once m_wells is empty, colorWell returns null and refreshWells does nothing.
void PreferencePaneColors::teardown()
{
    if (m_observing) {
        UserDefaults::standardUserDefaults().removeObserver(this);
        m_observing = false;
    }
    m_wells.clear();
    PreferencePane::teardown();
}

void PreferencePaneColors::loadNib()
{
    PreferencePane::loadNib();
    QWidget *view = makeContentView(QSize(460, 300));
    if (view->layout())
        return;
    QVBoxLayout *layout = PreferencePaneControls::paneLayout(view);
    layout->addWidget(PreferencePaneControls::explanation(
        L10n::app("_PreferencePaneColors_Explanation"), view));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    grid->addWidget(PreferencePaneControls::heading(L10n::app("_PreferencePaneColors_Light"), view),
                    0, 1, Qt::AlignHCenter);
    grid->addWidget(PreferencePaneControls::heading(L10n::app("_PreferencePaneColors_Dark"), view),
                    0, 2, Qt::AlignHCenter);
    // Grid row 0 holds the two headings, so the colours start one row lower: the last one, row 4,
    // sits in grid row 5.
    for (int row = 0; row < GenderColorCount; ++row) {
        grid->addWidget(new QLabel(L10n::app(QString::fromLatin1(kRowTitleKeys[row])), view),
                        row + 1, 0);
        for (const bool dark : {false, true}) {
            const C::GenderColor color = kRows[row];
            auto *well = new QPushButton(view);
            const QString key = C::defaultsKeyForGenderColor(color, dark);
            well->setObjectName(key);
            well->setIconSize(QSize(44, 18));
            well->setToolTip(L10n::app("_PreferencePaneColors_ChooseColorToolTip"));
            connect(well, &QPushButton::clicked, this,
                    [this, color, dark] { chooseColor(color, dark); });
            m_wells.insert(key, well);
            grid->addWidget(well, row + 1, dark ? 2 : 1);
        }
    }
    // Column 3 is empty and takes the spare width, which keeps the wells next to their titles.
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    layout->addSpacing(10);
    auto *buttons = new QHBoxLayout;
    auto *reset = new QPushButton(L10n::app("_PreferencePaneColors_ResetButton"), view);
    reset->setObjectName(QStringLiteral("resetColorsButton"));
    connect(reset, &QPushButton::clicked, this, &PreferencePaneColors::resetColors);
    buttons->addWidget(reset);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    view->resize(view->sizeHint().expandedTo(QSize(460, 300)));
    refreshWells();
}

void PreferencePaneColors::update()
{
    PreferencePane::update();
    refreshWells();
}

QPushButton *PreferencePaneColors::colorWell(C::GenderColor color, bool dark) const
{
    return m_wells.value(C::defaultsKeyForGenderColor(color, dark));
}

void PreferencePaneColors::refreshWells()
{
    for (const C::GenderColor color : kRows)
        for (const bool dark : {false, true})
            if (QPushButton *well = colorWell(color, dark))
                well->setIcon(swatch(C::genderColor(color, dark)));
}

// Writes the default only; the cache and the wells follow through the observer. A colour that has
// no text form is dropped and the stored one stays.
void PreferencePaneColors::setColor(C::GenderColor color, bool dark, const QColor &value)
{
    const QString text = PreferencePaneColorsColorValueTransformer::stringFromColor(value);
    if (text.isEmpty())
        return;
    UserDefaults::standardUserDefaults().setString(C::defaultsKeyForGenderColor(color, dark), text);
}

void PreferencePaneColors::chooseColor(C::GenderColor color, bool dark)
{
    // Without a view the dialog simply has no parent. It opens without blocking and deletes itself
    // when closed, and colorSelected is sent only when the user accepts, so cancelling leaves the
    // colour alone.
    QWidget *parent = contentView() ? contentView()->window() : nullptr;
    auto *dialog = new QColorDialog(C::genderColor(color, dark), parent);
    dialog->setOption(QColorDialog::ShowAlphaChannel, true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    QPointer<PreferencePaneColors> self = this;
    connect(dialog, &QColorDialog::colorSelected, this, [self, color, dark](const QColor &chosen) {
        if (self)
            self->setColor(color, dark, chosen);
    });
    dialog->open();
}

void PreferencePaneColors::resetColors()
{
    const PaneCategoryContainerPtr container = PaneCategoryContainer::makeFunctionTable();
    if (container)
        for (const PaneCategoryPtr &category : container->categories())
            category->resetToDefaultColor();
    // The argument makes the standard colours replace the ones the user has chosen.
    C::setStandardColorsOverwritingExistingColors(true);
    UserDefaults::standardUserDefaults().setInteger(
        BaseDecoratedEditContentController_EditAccentColorModeUserDefaultsKey, 0);
    refreshWells();
}
