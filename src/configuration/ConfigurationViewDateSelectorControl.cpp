#include "ConfigurationViewDateSelectorControl.h"

#include "core/dates/GedcomDate.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

ConfigurationViewDateSelectorControl::~ConfigurationViewDateSelectorControl()
{
    ConfigurationViewDateSelectorControl::teardown();
}

bool ConfigurationViewDateSelectorControl::isMalformedDateText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    return !GedcomDate::fromString(text.trimmed()).isWellFormed();
}

void ConfigurationViewDateSelectorControl::buildSubviews()
{
    ConfigurationViewBaseLabeledControl::buildSubviews();
    const auto &d = userInterfaceControlConfiguration();
    m_dateTextFieldView = new QLineEdit(this);
    m_dateTextFieldView->setFont(systemFontForControlSize(d->controlSize()));
    m_dateTextFieldView->setPlaceholderText(
        L10n::core(QStringLiteral("_ConfigurationViewDateSelectorControl_Placeholder"),
                   QStringLiteral("CoreConfiguration")));
    if (!d->tooltip().isEmpty())
        m_dateTextFieldView->setToolTip(d->tooltip());
    connect(m_dateTextFieldView, &QLineEdit::textEdited, this,
            &ConfigurationViewDateSelectorControl::dateTextFieldViewDidChange);
    m_malformedIcon = new QLabel(this);
    const int side = 16;
    m_malformedIcon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
    m_malformedIcon->setToolTip(
        L10n::core(QStringLiteral("_ConfigurationViewDateSelectorControl_MalformedDate"),
                   QStringLiteral("CoreConfiguration")));
    m_malformedIcon->hide();
}

void ConfigurationViewDateSelectorControl::dateTextFieldViewDidChange()
{
    if (!m_dateTextFieldView)
        return;
    setValueInConfiguration(m_dateTextFieldView->text());
    updateMalformedMark();
}

void ConfigurationViewDateSelectorControl::updateMalformedMark()
{
    if (!m_dateTextFieldView)
        return;
    m_malformed = isMalformedDateText(m_dateTextFieldView->text());
    QPalette palette = m_dateTextFieldView->palette();
    const QColor text = m_malformed ? (CommonColorsHelper::isDarkAppearance() ? QColor(255, 69, 58)
                                                                              : QColor(215, 0, 21))
                                    : QApplication::palette().color(QPalette::Text);
    palette.setColor(QPalette::Active, QPalette::Text, text);
    palette.setColor(QPalette::Inactive, QPalette::Text, text);
    m_dateTextFieldView->setPalette(palette);
    m_malformedIcon->setVisible(m_malformed);
}

void ConfigurationViewDateSelectorControl::updateValueInUserInterface(const QVariant &value)
{
    if (m_dateTextFieldView && m_dateTextFieldView->text() != value.toString())
        m_dateTextFieldView->setText(value.toString());
    updateMalformedMark();
}

int ConfigurationViewDateSelectorControl::requiredHeightForWidth(int width)
{
    const int own = m_dateTextFieldView ? m_dateTextFieldView->sizeHint().height() + 2 : 0;
    return std::max(requiredHeightForLabelForWidth(width), own) +
           ConfigurationViewBaseLeafControl::requiredHeightForWidth(width);
}

void ConfigurationViewDateSelectorControl::layoutSubviews()
{
    ConfigurationViewBaseLabeledControl::layoutSubviews();
    if (!m_dateTextFieldView)
        return;
    const int m = leftMarginForLabelForWidth(width());
    const int h = m_dateTextFieldView->sizeHint().height();
    m_dateTextFieldView->setGeometry(m, 0, width() - m - 32, h + 2);
    m_malformedIcon->setGeometry(width() - 24, (h + 2 - 16) / 2, 16, 16);
}

void ConfigurationViewDateSelectorControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLabeledControl::updateEnabledInUserInterface(enabled);
    if (m_dateTextFieldView) {
        m_dateTextFieldView->setReadOnly(!enabled);
        m_dateTextFieldView->setEnabled(enabled);
    }
}

QWidget *
ConfigurationViewDateSelectorControl::assignNecessaryKeyViewsWithPreviousKeyViewAndReturnNewOne(
    QWidget *previous)
{
    chainKeyView(previous, m_dateTextFieldView);
    return m_dateTextFieldView;
}

void ConfigurationViewDateSelectorControl::teardown()
{
    delete m_dateTextFieldView;
    delete m_malformedIcon;
    ConfigurationViewBaseLabeledControl::teardown();
}
