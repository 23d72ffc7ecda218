/*
 * Tests the font editor with its three popups for family, variant and size, placed in a
 * ConfigurationView over a fake configuration with one property, "font". The control works in two
 * modes, and both are covered: with the installed fonts the value is a QFont, with a list given by
 * the description it is a font description that holds names. Tests set a popup's index, call the
 * matching handler and read the property back. The size list, the name cleanup and the font cache
 * are static and are tested without a panel.
 */
#include "support/TestSupport.h"

#include "support/FakeConfiguration.h"
#include "ControlScreenshotSupport.h"

#include "configuration/ConfigurationView.h"
#include "configuration/ConfigurationViewFontControl.h"
#include "core/configuration/FontConfigurationUserInterfaceControlConfiguration.h"

#include <QComboBox>
#include <QFontDatabase>

namespace {

using FontControlDescription = FontConfigurationUserInterfaceControlConfiguration;
using FontDescription = FontConfigurationUserInterfaceControlConfigurationFontDescription;

// An installed family with at least two styles, for the tests that choose among them.
QString familyWithStyles()
{
    for (const QString &family : QFontDatabase::families())
        if (QFontDatabase::styles(family).size() >= 2)
            return family;
    // Falls back to the first family if none has two styles. With no families at all, value(0)
    // gives an empty string instead of failing.
    return QFontDatabase::families().value(0);
}

// As the last member, the view is destroyed before the object it points to.
struct Panel
{
    std::unique_ptr<FakeConfiguration> object;
    std::unique_ptr<ConfigurationView> view;
    ConfigurationViewFontControl *control() const { return view->findChild<ConfigurationViewFontControl *>(); }
};

// "configure" may be left empty, which keeps the plain description and so the mode that offers
// installed fonts.
Panel panel(const QVariant &value, std::function<void(FontControlDescription &)> configure = {}, int intent = 0)
{
    Panel p;
    p.object = std::make_unique<FakeConfiguration>(QList<FakeConfiguration::Property>{
        {QStringLiteral("font"), value,
         FakeConfiguration::describe<FontControlDescription>(QStringLiteral("Font"), {}, 0, configure)}});
    p.view = std::make_unique<ConfigurationView>(ConfigurationView::Objects{p.object.get()}, nullptr, intent);
    p.view->resize(500, 200);
    return p;
}

QStringList itemTexts(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class TestConfigurationViewFontControl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The steps widen with the size: by 1 up to 10, by 2 up to 20, by 4 up to 40. The maximum
    // itself is included, and a maximum below the smallest size, 8, gives an empty list.
    void sizeLists_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("40") << 40 << QList<int>{8, 9, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40};
        QTest::newRow("7") << 7 << QList<int>{};
    }
    void sizeLists()
    {
        QFETCH(int, maximum);
        QFETCH(QList<int>, sizes);
        QCOMPARE(ConfigurationViewFontControl::fontSizesUpTo(maximum), sizes);
    }

    // The leading dot is dropped and the hyphen becomes a space.
    void namesAreCleanedUp()
    {
        QCOMPARE(ConfigurationViewFontControl::cleanupFontNameOrFamilyName(".Foo-Bar"), QStringLiteral("Foo Bar"));
    }

    void anOddSizeGetsAnEntryOfItsOwn()
    {
        QFont font(familyWithStyles());
        // 13.4 lies between the listed sizes 12 and 14, so it matches none of them. Its own entry
        // shows the size rounded, "13 pt", and is recognised by its tag, not by its text.
        font.setPointSizeF(13.4);
        Panel p = panel(font);
        QComboBox *sizes = p.control()->fontSizePopupMenu();
        QCOMPARE(sizes->currentText(), QStringLiteral("13 pt"));
        QCOMPARE(sizes->itemData(sizes->currentIndex(), ConfigurationViewFontControl::TagRole).toInt(),
                 ConfigurationViewFontControl::ExtraSizeTag);
        const int count = sizes->count();
        font.setPointSizeF(12);
        p.object->setValue(QStringLiteral("font"), font);
        // 12 is a listed size, so the extra entry has to go. Two entries disappear because one
        // more came with it.
        QCOMPARE(sizes->count(), count - 2);
        QCOMPARE(sizes->currentText(), QStringLiteral("12 pt"));
    }

    // Before it is opened, the popup holds just the current family; opening it fills in all
    // installed ones. The fill must not lose the current choice.
    void theFamilyListComesWhenTheFamilyPopUpOpens()
    {
        const QString family = familyWithStyles();
        Panel p = panel(QFont(family));
        QComboBox *families = p.control()->fontPopupMenu();
        // With a single installed family the short and the full list look the same, so the check
        // would prove nothing.
        if (QFontDatabase::families().size() > 1)
            QCOMPARE(families->count(), 1);
        p.control()->fontPopupMenuWillOpen();
        QCOMPARE(families->count(), QFontDatabase::families().size());
        // Compared through the item's stored object, since the visible text of an entry may be a
        // cleaned-up form of the name.
        QCOMPARE(families->currentData(ConfigurationViewFontControl::RepresentedObjectRole).toString(), family);
        // Each entry is previewed in its own face.
        QVERIFY(families->itemData(families->currentIndex(), Qt::FontRole).isValid());
    }

    void choosingAVariantWritesTheFont()
    {
        const QString family = familyWithStyles();
        QFont font(family);
        font.setPointSize(12);
        Panel p = panel(font);
        QComboBox *variants = p.control()->fontVariantPopupMenu();
        QVERIFY(variants->count() >= 1);
        // The font's own style is shown.
        QVERIFY(variants->currentIndex() >= 0);
        // Takes the last variant, which differs from the first if the family has several. The
        // check for at least one entry above keeps the index from becoming -1.
        const int other = variants->count() - 1;
        variants->setCurrentIndex(other);
        p.control()->fontVariantPopupChanged();
        const QFont written = p.object->value("font").value<QFont>();
        // Choosing a variant may change the style alone: family and size must come through as they
        // were set, while the style has to equal the one stored in the chosen entry.
        QCOMPARE(written.family(), family);
        QCOMPARE(written.pointSize(), 12);
        QCOMPARE(ConfigurationViewFontControl::styleOfFont(written, family), variants->itemData(other).toString());
        QCOMPARE(variants->currentIndex(), other);
    }

    void withoutAValueTheControlCanBeOff()
    {
        // The invalid QVariant stands for a missing font. The option set here is what makes the
        // control disable its popups in that case, and a value arriving later has to enable them
        // again.
        Panel p = panel(QVariant(), [](FontControlDescription &d) { d.setShouldDisableAutomaticallyIfFontIsNull(true); });
        for (QComboBox *box : {p.control()->fontPopupMenu(), p.control()->fontVariantPopupMenu(),
                               p.control()->fontSizePopupMenu()})
            QVERIFY(!box->isEnabled());
        p.object->setValue(QStringLiteral("font"), QFont(familyWithStyles()));
        QVERIFY(p.control()->fontSizePopupMenu()->isEnabled());
    }

    // The names here are made up and handled as plain text, so the test does not depend on
    // installed fonts. The popups show cleaned names, while the value keeps the listed one:
    // "BookSerif Bold" on screen, "BookSerif-Bold" in the property.
    void listedFontsWriteFontDescriptions()
    {
        FontConfigurationUserInterfaceControlConfigurationAvailableFontFamily serif;
        serif.setFontFamilyName(QStringLiteral("Book-Serif"));
        serif.setFontVariantNames({QStringLiteral("BookSerif-Regular"), QStringLiteral("BookSerif-Bold")});
        FontDescription value;
        value.setFontNameIncludingOptionalVariant(QStringLiteral("BookSerif-Regular"));
        value.setFontSize(14);
        Panel p = panel(QVariant::fromValue(value), [serif](FontControlDescription &d) {
            d.setAvailableFontsToDisplay(QList{serif});
        });
        QVERIFY(p.control()->isInAvailableFontsMode());
        QCOMPARE(itemTexts(p.control()->fontPopupMenu()), QStringList{"Book Serif"});
        QCOMPARE(itemTexts(p.control()->fontVariantPopupMenu()), (QStringList{"BookSerif Regular", "BookSerif Bold"}));
        p.control()->fontVariantPopupMenu()->setCurrentIndex(1);
        p.control()->fontVariantPopupChanged();
        const FontDescription written = p.object->value("font").value<FontDescription>();
        QCOMPARE(written.fontNameIncludingOptionalVariant(), QStringLiteral("BookSerif-Bold"));
        // The size is not part of the variant choice and must be carried over from the old value.
        QCOMPARE(written.fontSize(), 14);
    }

    // The two widths lie on either side of the limit: 451 is the first that fits the popups in one
    // row, 450 still needs more.
    void rowsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("oneRow");
        QTest::newRow("451") << 451 << true;
        QTest::newRow("450") << 450 << false;
    }
    void rowsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, oneRow);
        Panel p = panel(QFont(familyWithStyles()));
        ConfigurationViewFontControl *control = p.control();
        // The height asked for depends on the width, so the same width goes into both before the
        // layout is run by hand.
        control->resize(width, control->requiredHeightForWidth(width));
        control->layoutSubviews();
        QCOMPARE(control->fontSizePopupMenu()->y() == control->fontPopupMenu()->y(), oneRow);
        QVERIFY(control->requiredHeightForWidth(450) > control->requiredHeightForWidth(451));
    }

    // The preparation is called twice in a row, and the second call must do no harm. The list of
    // families has to be ready at once, while the warm-up goes on in the event loop and ends
    // without further calls.
    void theLaunchWarmUpRunsOutByItself()
    {
        ConfigurationViewFontControl::cacheFontFamiliesAndPrepareForFontSetChanges();
        ConfigurationViewFontControl::cacheFontFamiliesAndPrepareForFontSetChanges();
        QCOMPARE(ConfigurationViewFontControl::cachedFontFamilies(), QFontDatabase::families());
        // The limit grows with the number of families: 50 ms for each plus 5 seconds, so 200
        // families would get 15 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!ConfigurationViewFontControl::isFontWarmUpRunning(),
                                 50 * QFontDatabase::families().size() + 5000);
    }

    void screenshots_data() { ControlScreenshotSupport::addAppearanceAndIntentRows(); }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(int, intent);
        TestSupport::setDarkAppearance(dark);
        QFont font(familyWithStyles());
        // 14 is one of the listed sizes, so the size popup shows it without an extra entry.
        font.setPointSize(14);
        Panel p = panel(font, {}, intent);
        ControlScreenshotSupport::grabPanel(p.view.get(), QStringLiteral("fontcontrol"), dark, intent);
        // The picture shows the chosen font in the three pop-ups.
        QCOMPARE(p.control()->fontPopupMenu()->currentText(), font.family());
        QCOMPARE(p.control()->fontSizePopupMenu()->currentText(), QStringLiteral("14 pt"));
        QVERIFY(!p.control()->fontVariantPopupMenu()->currentText().isEmpty());
        // Puts the light appearance back, since the setting is not tied to the panel and would
        // carry over.
        TestSupport::setDarkAppearance(false);
    }
};

ALR_TEST_MAIN(TestConfigurationViewFontControl)
#include "tst_configurationviewfontcontrol.moc"
