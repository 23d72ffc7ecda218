#include "panes/UnavailableFunctionPane.h"

#include "panes/FunctionPaneRegistration.h"

#include <QLabel>
#include <QVBoxLayout>

UnavailableFunctionPane::UnavailableFunctionPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
    setRegisteredClassName(QStringLiteral("UnavailableFunctionPane"));
}

QString UnavailableFunctionPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return QStringLiteral("Not Available");
}

QString UnavailableFunctionPane::messageText() const
{
    return QStringLiteral("This function is not available.");
}

bool UnavailableFunctionPane::manuallyCreateContentView()
{
    auto *view = new QWidget;
    auto *layout = new QVBoxLayout(view);
    auto *title = new QLabel(messageText(), view);
    title->setObjectName(QStringLiteral("emptyStateTitle"));
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    auto *detail = new QLabel(QStringLiteral("It cannot be opened in this version of the program."),
                              view);
    detail->setAlignment(Qt::AlignCenter);
    detail->setEnabled(false);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(detail);
    layout->addStretch();
    setContentView(view);
    return true;
}

ALR_REGISTER_FUNCTION_PANE(UnavailableFunctionPane)
