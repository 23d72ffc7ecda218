/*
 * Provides a pane that shows only a centred title and a dimmer explanation, both taken from the
 * localized texts. The constructor sets the registered class name, and manuallyCreateContentView
 * builds the labels and hands them over as the pane's content.
 */
#include "panes/UnavailableFunctionPane.h"

#include "panes/FunctionPaneRegistration.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

#include <QLabel>
#include <QVBoxLayout>

UnavailableFunctionPane::UnavailableFunctionPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
    setRegisteredClassName(QStringLiteral("UnavailableFunctionPane"));
}

// The description is ignored, so every such pane has the same display name.
QString UnavailableFunctionPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::app(QStringLiteral("_UnavailableFunctionPane_DisplayName"));
}

QString UnavailableFunctionPane::messageText() const
{
    return L10n::app(QStringLiteral("_UnavailableFunctionPane_Title"));
}

bool UnavailableFunctionPane::manuallyCreateContentView()
{
    auto *view = new QWidget;
    // The layout is installed on the view, and the labels are the view's children, so they are
    // deleted with it.
    auto *layout = new QVBoxLayout(view);
    auto *title = new QLabel(messageText(), view);
    title->setObjectName(QStringLiteral("emptyStateTitle"));
    QFont font = title->font();
    // Scaled from the label's own font, so the title follows the application's font size: 10
    // points become 14.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    auto *detail = new QLabel(L10n::app(QStringLiteral("_UnavailableFunctionPane_Message")), view);
    detail->setAlignment(Qt::AlignCenter);
    // A changed copy of the palette is set back, so only the text colour differs from the default.
    QPalette palette = detail->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
    detail->setPalette(palette);
    // Equal stretches above and below keep the two labels together in the middle at any height.
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(detail);
    layout->addStretch();
    setContentView(view);
    return true;
}

ALR_REGISTER_FUNCTION_PANE(UnavailableFunctionPane)
