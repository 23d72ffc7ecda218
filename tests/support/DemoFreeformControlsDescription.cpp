/*
 * Builds a two-section form from fixed sample data and returns it together with direct handles to
 * its parts. The controls are created and filled first, then given a common look, grouped into
 * sections with layout strategies, and the sections are finally put into the description. The
 * handles in the returned struct are the same shared objects that were passed to the sections, so
 * a test can reach a control without searching the form.
 */
#include "DemoFreeformControlsDescription.h"

#include "core/forms/UserInterfaceLayoutStrategy.h"

DemoFreeformControlsDescription DemoFreeformControlsDescription::make(int look, int background)
{
    DemoFreeformControlsDescription demo;
    demo.description = std::make_shared<FreeformControlsDescription>();
    demo.personSection =
        std::make_shared<FreeformControlsSectionDescription>(QStringLiteral("person"));
    demo.notesSection =
        std::make_shared<FreeformControlsSectionDescription>(QStringLiteral("notes"));

    demo.givenName =
        std::make_shared<FreeformControlsTextFieldControlDescription>(QStringLiteral("givenName"));
    demo.givenName->setTitleLabel(QStringLiteral("Given names"));
    demo.givenName->setPlaceholderString(QStringLiteral("Given names"));
    demo.givenName->assignValue(QStringLiteral("Margaret Ellen"));

    // Gets a value but no placeholder, whereas the given name above has both.
    demo.surname =
        std::make_shared<FreeformControlsTextFieldControlDescription>(QStringLiteral("surname"));
    demo.surname->setTitleLabel(QStringLiteral("Surname"));
    demo.surname->assignValue(QStringLiteral("Whitcombe"));

    // The one field left without a value, so the form also covers an empty field with a
    // placeholder and suggestions.
    demo.birthPlace = std::make_shared<FreeformControlsAutoCompleteTextFieldControlDescription>(
        QStringLiteral("birthPlace"));
    demo.birthPlace->setTitleLabel(QStringLiteral("Place of birth"));
    demo.birthPlace->setPlaceholderString(QStringLiteral("Town, county, country"));
    // Suggestions are a case-insensitive prefix match on the whole place string: "bo" gives only
    // "Boston, Massachusetts", "b" gives all four, and "England" gives none because it does not
    // start an entry. Empty input also gives all four, since every string starts with the empty
    // string.
    demo.birthPlace->setAutoCompleteStringsProvider([](const QString &typed) {
        static const QStringList places{
            QStringLiteral("Bristol, England"), QStringLiteral("Bath, England"),
            QStringLiteral("Boston, Massachusetts"), QStringLiteral("Bergen, Norway")};
        QStringList matches;
        for (const QString &place : places)
            if (place.startsWith(typed, Qt::CaseInsensitive))
                matches << place;
        return matches;
    });

    demo.notes =
        std::make_shared<FreeformControlsLongTextFieldControlDescription>(QStringLiteral("notes"));
    demo.notes->setTitleLabel(QStringLiteral("Notes"));
    demo.notes->assignValue(
        QStringLiteral("Baptised at St Mary Redcliffe. Her father's trade is given as "
                       "cooper in the parish register; the family moved to Bath by 1871."));

    // The casts give the braced list a single element type; with differing pointer types the loop
    // could not deduce one. A control added to the form has to be added here too, or it keeps its
    // default look.
    for (const auto &d :
         {std::static_pointer_cast<FreeformControlsBaseControlDescription>(demo.givenName),
          std::static_pointer_cast<FreeformControlsBaseControlDescription>(demo.surname),
          std::static_pointer_cast<FreeformControlsBaseControlDescription>(demo.birthPlace),
          std::static_pointer_cast<FreeformControlsBaseControlDescription>(demo.notes)})
        d->setLook(look);

    demo.personSection->setControlDescriptions({demo.givenName, demo.surname, demo.birthPlace});
    // The stack carries no width condition, while the two-column strategy is marked to apply from
    // a width of 520.
    demo.personSection->setControlsLayoutStrategies(
        {UserInterfaceLayoutStrategy::verticalStack(8, QMargins(12, 12, 12, 12)),
         UserInterfaceLayoutStrategy::columns(UserInterfaceLayoutStrategy::FixedColumns, 2, 12, 8,
                                              QMargins(12, 12, 12, 12))
             .fromWidth(520)});
    demo.notesSection->setControlDescriptions({demo.notes});
    demo.notesSection->setControlsLayoutStrategies(
        {UserInterfaceLayoutStrategy::verticalStack(8, QMargins(12, 12, 12, 12))});
    demo.personSection->setBackground(background);
    demo.notesSection->setBackground(background);

    demo.description->setSections({demo.personSection, demo.notesSection});
    demo.description->setSectionsLayoutStrategies(
        {UserInterfaceLayoutStrategy::verticalStack(12, QMargins(16, 16, 16, 16))});
    return demo;
}
