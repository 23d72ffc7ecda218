/*
 * Names the assistant's question kinds as string identifiers and numbers the input controls within
 * them, so the code that builds a question and the code that reads its answer can use the same
 * constants. builtInQuestionClasses hands out the question classes as a list of const pointers.
 */
#pragma once

#include "core/research/ResearchAssistant.h"

// The kinds of question the research assistant asks, in the order of its options list.
namespace ResearchAssistantQuestions {

inline const QString MissingBirthDate = QStringLiteral("ResearchAssistantMissingBirthDateQuestion");
inline const QString MissingBirthPlace = QStringLiteral("ResearchAssistantMissingBirthPlaceQuestion");
inline const QString MissingDeathDate = QStringLiteral("ResearchAssistantMissingDeathDateQuestion");
inline const QString MissingGender = QStringLiteral("ResearchAssistantMissingGenderQuestion");
inline const QString MissingNameParts = QStringLiteral("ResearchAssistantMissingNamePartsQuestion");
inline const QString PersonWithoutSource =
    QStringLiteral("ResearchAssistantPersonWithoutSourceQuestion");
inline const QString MissingMarriageDate =
    QStringLiteral("ResearchAssistantMissingMarriageDateQuestion");
inline const QString PlaceWithoutCoordinates =
    QStringLiteral("ResearchAssistantPlaceWithoutCoordinatesQuestion");

// Control tags of the questions.
inline constexpr int DateTag = 0;
// Tags repeat between questions: date, gender, first name, source title and latitude are all 0. A
// tag therefore identifies a control only together with its question, and must differ only from
// the others in that question.
inline constexpr int GenderTag = 0;
inline constexpr int FirstNameTag = 0;
inline constexpr int LastNameTag = 1;
inline constexpr int PlaceTemplateTag = 1;
inline constexpr int PlaceSelectionTag = 2;
inline constexpr int FirstPlaceKeyTag = 500;
inline constexpr int SourceTitleTag = 0;
inline constexpr int SourceDateTag = 1;
inline constexpr int SourceSelectionTag = 100;
inline constexpr int LatitudeTag = 0;
inline constexpr int LongitudeTag = 1;

QList<const ResearchAssistantQuestionClass *> builtInQuestionClasses();

} // namespace ResearchAssistantQuestions
