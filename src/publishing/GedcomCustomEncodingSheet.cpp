/*
 * Builds and runs the encoding question as a modal sheet. loadNibNamed() creates the widgets and
 * nibDidLoad() fills them from the two encodings given to the constructor. The outcome rests on
 * the modal result and the cancel flag: the import button sets the result to 1 before closing, and
 * close() treats any other result as a cancel. selectedEncoding() then gives the chosen tag, or 0
 * when there is no choice to act on.
 */
#include "publishing/GedcomCustomEncodingSheet.h"

#include "core/gedcom/GedcomEncoding.h"
#include "platform/L10n.h"
#include "publishing/PublishingViews.h"

#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

GedcomCustomEncodingSheet::GedcomCustomEncodingSheet(quint32 proposedEncoding,
                                                     quint32 previouslyUsedEncoding,
                                                     QObject *parent)
    : BaseSheet(parent)
    , m_proposedEncoding(proposedEncoding)
    , m_previouslyUsedEncoding(previouslyUsedEncoding)
{
}

GedcomCustomEncodingSheet::~GedcomCustomEncodingSheet() = default;

QString GedcomCustomEncodingSheet::localizedStringForEncoding(quint32 encoding)
{
    // The value is compared as int against the encoding constants. One that matches none still
    // gets a readable name with its number in it, so a label is not left blank.
    switch (int(encoding)) {
    case GedcomEncoding::None:
        return L10n::app("_GedcomEncodingName_None");
    case GedcomEncoding::Utf8:
        return L10n::app("_GedcomEncodingName_UTF8");
    case GedcomEncoding::Utf16:
        return L10n::app("_GedcomEncodingName_UTF16");
    case GedcomEncoding::Ascii:
        return L10n::app("_GedcomEncodingName_ASCII");
    case GedcomEncoding::MacRoman:
        return L10n::app("_GedcomEncodingName_MacRoman");
    case GedcomEncoding::WindowsLatin1:
        return L10n::app("_GedcomEncodingName_Windows1252");
    case GedcomEncoding::Ansel:
        return QStringLiteral("ANSEL");
    default:
        return L10n::app("_GedcomEncodingName_Other").arg(encoding);
    }
}

QString GedcomCustomEncodingSheet::titleForHeader() const
{
    return L10n::app("_GedcomCustomEncodingSheet_Title");
}

quint32 GedcomCustomEncodingSheet::selectedEncoding() const
{
    // The cancel flag wins over the popup, which may still show a choice. The popup is null before
    // the content is loaded and after it is destroyed.
    if (m_hasBeenCanceled || !m_encodingToUsePopupButton)
        return 0;
    // With no current item the popup returns an invalid variant, which becomes 0.
    const QVariant tag = m_encodingToUsePopupButton->currentData();
    return tag.isValid() ? tag.toUInt() : 0;
}

void GedcomCustomEncodingSheet::cancel(QObject *sender)
{
    m_hasBeenCanceled = true;
    setModalSessionResult(0);
    close(sender);
}

void GedcomCustomEncodingSheet::close(QObject *sender)
{
    // Result 1 is set by the import button alone, so closing in another way, such as with Escape,
    // ends up here as a cancel.
    if (modalSessionResult() != 1)
        m_hasBeenCanceled = true;
    BaseSheet::close(sender);
}

bool GedcomCustomEncodingSheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 18, 20, 12);
    layout->setSpacing(10);

    layout->addWidget(PublishingViews::sheetTitleLabel(titleForHeader(), content));

    auto *explanation = new QLabel(L10n::app("_GedcomCustomEncodingSheet_Explanation"), content);
    explanation->setWordWrap(true);
    explanation->setMinimumWidth(380);
    layout->addWidget(explanation);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(10);
    m_autoDetectedEncodingTextField = new QLabel(content);
    form->addRow(L10n::app("_GedcomCustomEncodingSheet_DetectedEncodingLabel"),
                 m_autoDetectedEncodingTextField);
    // The row's label is kept as a member, because nibDidLoad() has to hide it together with its
    // value when there is no previous encoding.
    m_previousEncodingExplanationTextField =
        new QLabel(L10n::app("_GedcomCustomEncodingSheet_PreviousEncodingLabel"), content);
    m_previousEncodingTextField = new QLabel(content);
    form->addRow(m_previousEncodingExplanationTextField, m_previousEncodingTextField);
    m_encodingToUsePopupButton = new QComboBox(content);
    m_encodingToUsePopupButton->setMinimumWidth(220);
    form->addRow(L10n::app("_GedcomCustomEncodingSheet_EncodingToUseLabel"),
                 m_encodingToUsePopupButton);
    layout->addLayout(form);
    setContentView(content);

    auto *bottomBar = new QWidget;
    auto *buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(20, 6, 20, 6);
    buttons->addStretch(1);
    m_cancelButton = new QPushButton(L10n::core("_Common_CancelButton", "CoreCommon"), bottomBar);
    buttons->addWidget(m_cancelButton);
    m_okButton = new QPushButton(L10n::app("_GedcomCustomEncodingSheet_ImportButton"), bottomBar);
    m_okButton->setDefault(true);
    buttons->addWidget(m_okButton);
    setBottomBarContentView(bottomBar);
    return true;
}

void GedcomCustomEncodingSheet::nibDidLoad()
{
    m_autoDetectedEncodingTextField->setText(localizedStringForEncoding(m_proposedEncoding));
    // 0 stands for no earlier choice; the whole row is hidden then, instead of showing the name
    // for "none".
    const bool hasPrevious = m_previouslyUsedEncoding != 0;
    m_previousEncodingExplanationTextField->setVisible(hasPrevious);
    m_previousEncodingTextField->setVisible(hasPrevious);
    if (hasPrevious)
        m_previousEncodingTextField->setText(localizedStringForEncoding(m_previouslyUsedEncoding));

    // Only what the reader decodes is offered: any other choice would import garbled text.
    m_encodingToUsePopupButton->clear();
    // ANSEL is left out of the loop and added after it, so it comes last wherever it stands in
    // AllEncodings. Each item carries its encoding as data, so the order does not affect
    // selectedEncoding().
    for (const int encoding : GedcomEncoding::AllEncodings)
        if (encoding != GedcomEncoding::Ansel)
            m_encodingToUsePopupButton->addItem(localizedStringForEncoding(quint32(encoding)),
                                                quint32(encoding));
    m_encodingToUsePopupButton->addItem(localizedStringForEncoding(GedcomEncoding::Ansel),
                                        quint32(GedcomEncoding::Ansel));
    // Without a proposal nothing is preselected. A proposal that is not on offer has the same
    // effect, as findData() returns -1 for it, and the user has to choose.
    m_encodingToUsePopupButton->setCurrentIndex(
        m_proposedEncoding ? m_encodingToUsePopupButton->findData(m_proposedEncoding) : -1);

    // Connected after the popup is filled, so filling it does not call updateOkButton(); the call
    // at the end sets the first state.
    connect(m_encodingToUsePopupButton, &QComboBox::currentIndexChanged, this,
            &GedcomCustomEncodingSheet::updateOkButton);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(m_cancelButton); });
    connect(m_okButton, &QPushButton::clicked, this, [this] {
        // The result has to be set before close(), which would otherwise record a cancel.
        setModalSessionResult(1);
        close(m_okButton);
    });
    updateOkButton();
}

void GedcomCustomEncodingSheet::updateOkButton()
{
    // Nothing chosen would answer 0, which the importer takes for a cancel.
    m_okButton->setEnabled(m_encodingToUsePopupButton->currentIndex() >= 0);
}
