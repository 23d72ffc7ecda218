#pragma once

#include "merge/MergeContentView.h"

// The first page of a duplicate search opened without a kind of object: persons (0), families
// (1), sources (2) or places (3).
class MergeSelectEntityForDuplicateMergeContentView : public MergeContentView
{
    Q_OBJECT
public:
    MergeSelectEntityForDuplicateMergeContentView(const QRect &frame, MergeController *mergeController,
                                                  QWidget *parent = nullptr);
    QPushButton *personButton() const { return m_buttons.value(0); }
    QPushButton *familyButton() const { return m_buttons.value(1); }
    QPushButton *sourceButton() const { return m_buttons.value(2); }
    QPushButton *placeButton() const { return m_buttons.value(3); }
    // The entity of a button's tag; empty for any other tag.
    static QString entityNameForTag(int tag);
    void selectedEntityForDuplicateMerge(int tag);

protected:
    void updateColors() override;

private:
    QList<QPushButton *> m_buttons;
};
