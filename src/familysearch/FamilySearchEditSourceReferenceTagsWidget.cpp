/*
 * Builds a column of check boxes, one per known tag, and keeps a private copy of the source
 * reference in step with them. Each toggle writes to the copy at once, and the Done button then
 * calls commit. The reference passed in is not changed.
 */
#include "familysearch/FamilySearchEditSourceReferenceTagsWidget.h"

#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FamilySearchEditSourceReferenceTagsWidget::FamilySearchEditSourceReferenceTagsWidget(
    const FamilySearchSourceReference &sourceReference, const std::optional<FamilySearchSourceDescription> &sourceDescription,
    QObject *parent)
    : BaseFloatingWidget(parent)
    , m_copy(sourceReference)
    , m_description(sourceDescription)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("FamilySearchEditSourceReferenceTagsWidget"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(14, 12, 14, 12);
    // Without a description there is no title to show, so the description's ID stands in for it.
    auto *title = new QLabel(m_description ? m_description->titleToDisplay() : sourceReference.sourceDescriptionID(), content);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(new QLabel(L10n::core(QStringLiteral("_FamilySearchEditSourceReferenceTagsWidget_Prompt"),
                                            QStringLiteral("CoreFamilySearch")),
                                 content));
    for (const QString &tag : FamilySearchSourceReference::knownTags()) {
        auto *box = new QCheckBox(FamilySearchSourceReference::localizedTitleForTag(tag), content);
        // The part after the last slash becomes the object name: "a/b/Name" gives "Name".
        // checkBoxForTag() relies on the same rule.
        box->setObjectName(tag.section(QLatin1Char('/'), -1));
        // Set before the connection is made, so that the initial state does not run the handler
        // below.
        box->setChecked(m_copy.tags().contains(tag));
        // The tag is captured by value because the loop's reference is gone by the time a toggle
        // arrives.
        connect(box, &QCheckBox::toggled, this, [this, tag](bool on) {
            QSet<QString> tags = m_copy.tags();
            if (on)
                tags.insert(tag);
            else
                tags.remove(tag);
            m_copy.setTags(tags);
        });
        m_checkBoxes << box;
        layout->addWidget(box);
    }
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_doneButton = new QPushButton(L10n::core(QStringLiteral("_Common_Done"), QStringLiteral("CoreCommon")), content);
    m_doneButton->setObjectName(QStringLiteral("doneButton"));
    m_doneButton->setDefault(true);
    row->addWidget(m_doneButton);
    layout->addLayout(row);
    connect(m_doneButton, &QPushButton::clicked, this, [this] { commit(this); });
    content->resize(320, content->sizeHint().height());
    setContentView(content);
}

QCheckBox *FamilySearchEditSourceReferenceTagsWidget::checkBoxForTag(const QString &tag) const
{
    // Only the last segment is compared, so two tags that differ just in their prefix find the
    // same box.
    const QString name = tag.section(QLatin1Char('/'), -1);
    for (const QPointer<QCheckBox> &box : m_checkBoxes)
        if (box && box->objectName() == name)
            return box;
    return nullptr;
}
