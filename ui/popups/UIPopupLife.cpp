// The popups of life: a stranger met, a child to adopt, and who joins,
// leaves or is forgotten by the household. Each answer is one rules
// operation; "no" leaves no trace.
#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Label.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UIDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIRelations.h"
#include "ui/popups/UIPopup.h"
#include "scene/InputM.h"

// The makers of the popups built here, by the names they open them under.
const PopupMaker kMeetPerson{"CreateMeetPersonPopup"};
const PopupMaker kAdoptChild{"CreateAdoptChildPopup"};
const PopupMaker kInvitePerson{"CreateInvitePersonPopup"};
const PopupMaker kKickOutPerson{"CreateKickOutPersonPopup"};
const PopupMaker kDeleteStranger{"CreateDeleteStrangerPopup"};

namespace popup_life {

constexpr float kMeetingGap = 13.0f;
constexpr float kRowIndent = 130.0f;
constexpr float kPersonRowDrop = 48.75f;
constexpr float kPersonalityGap = 16.25f;
// Every adoption passes this to AddOfferedPerson, so the child's personality line always reads the
// text under personalityPreset1.
constexpr int kAdoptedPreset = 1;

}  // namespace popup_life

// Draws the offered person's row and a personality line below the cursor. The caller's cursor is
// moved down past both, so the next FitBackdrop covers them. The row is set kRowIndent to the left
// of the cursor. Without a UI factory the cursor still drops a row, but no personality line is
// added. At scale 1, with cursor.y at -40 and a label 20 high, the cursor goes to -88.75 after the
// row, -98.75 after half the label and -115 after the gap.
void UIPopup::AddOfferedPerson(engine::Vec2& cursor, const CharStack& character, int viewerID, int presetID) {
  using namespace popup_life;
  const float s = UIScale();
  if (UIInfoBuilder* rows = m_infoGen.a_uiInfoBuilder) {
    rows->CreatePersonRow(character, m_contentLayout, cursor + engine::Vec2(-kRowIndent * s, 0.0f), viewerID, true);
  }
  cursor.y -= kPersonRowDrop * s;
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory) return;
  const std::string text = Text("personality") + ": " + Text("personalityPreset" + IntToString(presetID));
  engine::Label* label = factory->CreateLabel(m_contentLayout, false, 0, text, cursor);
  cursor.y -= label->getContentSize().height * 0.5f * s;
  cursor.y -= kPersonalityGap * s;
}

// With the no-pause option the question neither blocks play nor outlives the month: it is not
// modal and closes at month end. Otherwise it is modal and stays until it is answered.
void UIPopup::AwaitAnswer() {
  const bool unattended = m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_noPause;
  m_isModal = unattended ? 0 : 1;
  m_closeAtMonthEnd = unattended ? 1 : 0;
}

// The character selection is rebuilt only when someone joined or left; the relations panel is
// always refreshed.
void UIPopup::RefreshRelationsAfterAnswer(bool membersChanged) const {
  UI* ui = m_infoGen.a_ui;
  if (!ui) return;
  if (membersChanged && ui->m_dash) ui->m_dash->RefreshCharSelect();
  if (ui->m_relations) ui->m_relations->RefreshRelations(0, "");
}

// ---- Meeting a stranger ----

void UIPopup::CreateMeetPersonPopup(int personID, const CharStack& stranger, int presetID, const XMLInfo& action) {
  PeopleM* people = m_infoGen.a_peopleM;
  // Nothing opens when the person who met the stranger is unknown or there is no people manager.
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  if (!person) return;
  OpenPopup("sfxNotifyAlert2", kMeetPerson.Id(stranger.a_charID), engine::Vec2());
  AwaitAnswer();
  // A stranger without a positive id is only logged; the popup still opens under that id.
  if (stranger.a_charID <= 0) DebugLogInt("WARNING: Meeting person without chariD", stranger.a_charID);
  engine::Vec2 cursor;
  AddPopupText(cursor, false,
               Text("meetPersonEvent", "PERSONNAME", person->m_charStack.GetFullName(), "STRANGERNAME",
                    stranger.GetFullName(), "ACTION", action.GetName()));
  cursor.y -= popup_life::kMeetingGap * UIScale();
  AddOfferedPerson(cursor, stranger, personID, presetID);
  FitBackdrop(cursor);
  // The stranger is captured by copy, so yes keeps exactly the person shown, even if the caller's
  // CharStack changes afterwards.
  OnAnswer(AddPopupButton(Text("yes"), kLeft), [this, personID, stranger] {
    if (m_infoGen.a_relationM) m_infoGen.a_relationM->KeepStranger(personID, stranger);
    if (UI* ui = m_infoGen.a_ui; ui && ui->m_relations) ui->m_relations->RefreshRelations(0, "");
    ClosePopup();
  });
  AddPopupCloseButton(Text("no"), kRight);
}

// ---- Adopting a child ----

void UIPopup::CreateAdoptChildPopup(int personID) {
  const std::string sound = m_infoGen.a_inputM ? m_infoGen.a_inputM->GetRandomClickSound() : "";
  OpenPopup(sound, kAdoptChild.Id(), engine::Vec2());
  AwaitAnswer();
  engine::Vec2 cursor;
  AddPopupText(cursor, false, Text("passionAdoptChild"));
  // The child is made as the popup opens and is captured by copy, so yes adopts the very child the
  // row shows.
  const CharStack child = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->CreateAdoptableChild() : CharStack();
  AddOfferedPerson(cursor, child, personID, popup_life::kAdoptedPreset);
  FitBackdrop(cursor);
  OnAnswer(AddPopupButton(Text("yes"), kLeft), [this, personID, child] {
    if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->AdoptChild(personID, child);
    ClosePopup();
    RefreshRelationsAfterAnswer(true);
  });
  AddPopupCloseButton(Text("no"), kRight);
}

// ---- Household membership ----

void UIPopup::AskAboutMembership(const std::string& popupID, const std::string& text, bool membersChange,
                                 std::function<bool()> answer) {
  OpenPopup("sfxNotifyAlert2", popupID, engine::Vec2());
  // Unlike AwaitAnswer, these questions are modal whatever the no-pause option says.
  m_isModal = 1;
  engine::Vec2 cursor;
  AddPopupText(cursor, false, text);
  FitBackdrop(cursor);
  // The answer closure is moved into the handler, which owns it from here on; its result decides
  // whether the popup closes.
  OnAnswer(AddPopupButton(Text("yes"), kLeft), [this, membersChange, answer = std::move(answer)] {
    // Refused (the member is gone already): the question stays until "no".
    if (!answer()) return;
    ClosePopup();
    RefreshRelationsAfterAnswer(membersChange);
  });
  AddPopupCloseButton(Text("no"), kRight);
}

void UIPopup::CreateInvitePersonPopup(const CharStack& character) {
  PeopleM* people = m_infoGen.a_peopleM;
  AskAboutMembership(kInvitePerson.Id(character.a_charID),
                     Text("personJoinHousehold", "PERSONNAME", character.GetFullName()), true, [people, character] {
                       if (people) people->InviteToHousehold(character);
                       return true;
                     });
}

void UIPopup::CreateKickOutPersonPopup(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> member = people ? people->GetPerson(personID, false) : nullptr;
  AskAboutMembership(kKickOutPerson.Id(personID),
                     member ? Text("personKickHousehold", "PERSONNAME", member->m_charStack.GetFullName()) : "",
                     false, [people, personID] { return people && people->SendAwayFromHousehold(personID); });
}

void UIPopup::CreateDeleteStrangerPopup(const CharStack& character) {
  RelationM* relations = m_infoGen.a_relationM;
  const int charID = character.a_charID;
  AskAboutMembership(kDeleteStranger.Id(charID),
                     Text("deleteFriendPopup", "PERSONNAME", character.GetFullName()), false, [relations, charID] {
                       if (relations) relations->RemovePersonRelations(charID);
                       return true;
                     });
}
