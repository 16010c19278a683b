// The relations panel's rows: the person row with the opinion and its
// causes, the pursuit icons, and the buttons that change the household.
#include <algorithm>

#include "core/ActionProblemsText.h"
#include "core/MoneyText.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UICharacterKit.h"
#include "ui/panels/UIRelations.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"

namespace {

constexpr float kRelationsIconStep = 32.5f;
constexpr float kRowButtonGap = 3.0f;

float OpinionOf(const CharStack& of, int otherID) {
  const auto it = of.m_relationValues.find(otherID);
  return it == of.m_relationValues.end() ? 0.0f : it->second;
}

}  // namespace

// ---- A person's row ----

void UIRelations::AddPersonRow(const std::shared_ptr<Person>& shown, const CharStack& record, const engine::Vec2& pen,
                               engine::Vec2& iconPos, int pursuitGroup, bool details) {
  // Without a shown person or a factory nothing is built and iconPos is left where it was, so the
  // caller's next icons start at the same place.
  if (!shown || !m_infoGen.a_uiFactory) return;
  UIFactory& factory = *m_infoGen.a_uiFactory;
  const float s = UIScale();
  const int shownID = shown->m_objectID;
  // The info builder draws the row's shared columns; the opinion number and the pursuit icons
  // below are laid over it at fixed offsets from pen.
  if (m_infoGen.a_uiInfoBuilder) m_infoGen.a_uiInfoBuilder->CreatePersonRow(record, m_listLayout, pen, shownID, details);
  // It is the shown person's opinion of the listed one, not the reverse, scaled by 100 with no
  // decimals: 0.5 shows as 50, and a pair with no entry shows 0.
  const float opinion = OpinionOf(shown->m_charStack, record.a_charID);
  engine::Label* label = factory.CreateLabel(m_listLayout, false, 0, FloatToString(opinion * 100.0, 0),
                                             pen + engine::Vec2(338.0f * s, 9.75f * s));
  engine::EventListenerMouse* listener = factory.CreateMouseListener(label, 0, 0, "");
  const int listedID = record.a_charID;
  // The lambda captures ids rather than the Person, so each hover builds the tooltip from the
  // relation data as it is at that moment, with no rebuild of the row.
  listener->onMouseMove = [this, label, shownID, listedID](engine::EventMouse* event) {
    // Move events arrive wherever the mouse is; only a point over the label attaches the tip.
    if (!m_infoGen.a_uiFactory || !m_infoGen.a_uiFactory->HitTest(label, true, event->getLocationInView())) return;
    const std::string title = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("opinionTitle") : "";
    charpanels::AttachTip(m_infoGen.a_ui, GetOpinionTooltipText(shownID, listedID, title));
  };
  AddPursuitIcons(shownID, listedID, iconPos, pursuitGroup);
}

// One icon per pursuit whose "pursuitType" stat matches pursuitGroup. iconPos moves one step per
// icon, so whatever the caller adds next starts after the last of them.
void UIRelations::AddPursuitIcons(int shownID, int listedCharID, engine::Vec2& iconPos, int pursuitGroup) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  for (const auto& [pursuitID, record] : sheets.GetTagsWithStat(pursuitGroup, "pursuitType")) {
    engine::Sprite* sprite = factory.CreateSprite(m_listLayout, false, 0, record.GetImage("icon"), iconPos);
    sprite->setScale(0.7f * s);
    iconPos.x += kRelationsIconStep * s;
    // m_acquaintances holds at most one chosen pursuit per listed character, so at most one icon
    // of the group is drawn white and the rest at half brightness. If the person cannot be found,
    // the icon keeps its default colour.
    if (const std::shared_ptr<Person> shown = m_infoGen.a_peopleM->GetPerson(shownID, true)) {
      const auto& pursuits = shown->m_charStack.m_acquaintances;
      const auto chosen = pursuits.find(listedCharID);
      const bool isChosen = chosen != pursuits.end() && chosen->second == pursuitID;
      sprite->setColor(isChosen ? engine::Color3B(255, 255, 255) : engine::Color3B(127, 127, 127));
    }
    engine::EventListenerMouse* listener = factory.CreateMouseListener(sprite, 0, 0, "");
    const int id = pursuitID;
    listener->onMouseUp = [this, sprite, shownID, listedCharID, id](engine::EventMouse* event) {
      if (!IsClick(event, sprite)) return;
      // The person is fetched again at click time because the row may have been built before the
      // person changed or left.
      const std::shared_ptr<Person> shown = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(shownID, true) : nullptr;
      if (!shown) return;
      // This replaces any earlier choice toward this character, or inserts one if there was none.
      // RefreshTab then rebuilds the rows so the white tint moves to the clicked icon.
      shown->m_charStack.m_acquaintances[listedCharID] = id;
      RefreshTab();
    };
    listener->onMouseMove = [this, sprite, id](engine::EventMouse* event) {
      if (m_infoGen.a_uiFactory && m_infoGen.a_uiFactory->HitTest(sprite, true, event->getLocationInView())) {
        charpanels::AttachTip(m_infoGen.a_ui, GetPursuitTooltipText(id));
      }
    };
  }
}

// The first line is the title padded to the current opinion. Each recorded change then goes into
// one of two sections, those about a conversation topic and those with any other cause. The
// conversation section always comes first whatever the list order, and a section with no changes
// is left out with its heading.
std::string UIRelations::GetOpinionTooltipText(int shownPersonID, int listedCharID, const std::string& title) const {
  const std::shared_ptr<Person> shown = GetSelectedPerson(shownPersonID);
  if (!shown || !m_infoGen.a_xmlSheets) return "";
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  std::string text = PadTextToWidth(title, FloatToString(OpinionOf(shown->m_charStack, listedCharID) * 100.0, 0)) + "\n";
  std::string conversations;
  std::string others;
  for (const RelationChange& change : shown->m_charStack.GetRelationChanges(listedCharID)) {
    // The change amount is a fraction like the opinion, so it is scaled by 100 before it is turned
    // into sign symbols.
    const std::string signs = SignSymbolsText(1, change.a_changeAmt * 100.0f);
    // A positive preference object id marks a change that came from discussing that object. Zero
    // or below falls to the generic cause, named through GetAvailableData.
    if (change.a_changePrefObjInfoID > 0) {
      const std::string topic = sheets.GetTagInfo(true, ObjInfo(change.a_changePrefObjInfoID)).GetName();
      conversations += PadTextToWidth(" " + NameTag(sheets.Translate("discussionTopic")) + topic, signs) + "\n";
    } else {
      others += PadTextToWidth(" " + sheets.GetAvailableData(ObjInfo(change.a_changeCause)).GetName(), signs) + "\n";
    }
  }
  if (!conversations.empty()) text += "[" + sheets.Translate("recentConversations") + "]\n" + conversations;
  if (!others.empty()) text += "[" + sheets.Translate("opinionChangeOtherCauses") + "]\n" + others;
  return text;
}

// The pursuit's name comes first, then the interaction chance and the bad-topic weighting, both
// stored as fractions and shown as whole percents (0.25 shows as 25%). Its potential effects
// follow, then the click hint wrapped in the blue markup pair.
std::string UIRelations::GetPursuitTooltipText(int pursuitID) const {
  if (!m_infoGen.a_xmlSheets) return "";
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const XMLInfo record = sheets.GetTagInfo(true, ObjInfo(pursuitID));
  std::string text = record.GetName() + "\n";
  text += PadTextToWidth(" " + sheets.Translate("interactChance"),
                         FloatToString(record.GetStat("interactProb") * 100.0, 0) + "%") + "\n";
  text += PadTextToWidth(" " + sheets.Translate("badTopicWeighting"),
                         FloatToString(record.GetStat("badConvoWeight") * 100.0, 0) + "%") + "\n";
  text += sheets.ConsequencePercentText(ReadObjInfoList(record, "potential", "effects"),
                                        sheets.Translate("potentialStatusTitle"), "", 1.0f);
  return text + "\n@BLUE@" + sheets.Translate("clickToSet") + "@@";
}

// ---- Household membership and procreation ----

std::shared_ptr<UIButton> UIRelations::CreateRowButton(const std::string& icon, engine::Vec2& iconPos) {
  const float s = UIScale();
  const std::shared_ptr<UIButton> button = m_infoGen.a_uiFactory->CreateButton(
      m_listLayout, 0, true, false, true, false, 0.075f, "UIItemTitle", icon, "", iconPos);
  // The back's scale is set before it is measured, since the half width below is read from its
  // scaled bounding box.
  button->SetBackScale(0.7f, s);
  // A button is wider than the icons' step: it starts where the icon before
  // it ends, and the next thing starts where it ends, a gap apart each way.
  engine::Sprite* back = button->a_back;
  // An icon at iconPos.x takes half a step on each side of it. With s 1, iconPos.x 100 and a back
  // 40 wide, the back's middle goes to 100 - 16.25 + 3 + 20 = 106.75, so its left edge is 3 past
  // the icon slot's edge at 83.75. iconPos.x then becomes 106.75 + 20 + 3 + 16.25 = 146.
  const float half = back->getBoundingBox().size.width * 0.5f;
  const float step = kRelationsIconStep * s;
  back->setPositionX(iconPos.x - step * 0.5f + kRowButtonGap * s + half);
  iconPos.x = back->getPositionX() + half + kRowButtonGap * s + step * 0.5f;
  return button;
}

// Both people must pass IsAdultYoungAge, the shown one with two X chromosomes and the listed one
// with one. The check runs in this direction only, so a pair in the reverse roles gets no icon in
// this row.
bool UIRelations::ShowsProcreation(const Person& shown, const Person& listed) const {
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return false;
  return IsAdultYoungAge(*sheets, shown.m_charStack.a_ageMonths, true) &&
         IsAdultYoungAge(*sheets, listed.m_charStack.a_ageMonths, true) && shown.m_charStack.a_XChromosomes == 2 &&
         listed.m_charStack.a_XChromosomes == 1;
}

namespace {

// This is a read-only lookup: a woman with no entry yields false and, unlike the operator[] in
// OnProcreationClick, no empty list is created.
bool IsProcreationPartner(const RelationM& relations, int womanID, int partnerID) {
  const auto it = relations.m_procreationPartners.find(womanID);
  return it != relations.m_procreationPartners.end() &&
         std::find(it->second.begin(), it->second.end(), partnerID) != it->second.end();
}

}  // namespace

// The icon has three looks. Enabled and white when the partner is on the list; enabled and grey
// when liked but not on it; greyed out when not liked or already pregnant. A pregnantMonths value
// of 0 or more counts as pregnant.
void UIRelations::UpdateProcreationIcon(engine::Sprite* sprite, const Person& shown, const Person& listed) const {
  const RelationM* relations = m_infoGen.a_relationM;
  if (!sprite || !relations || !m_infoGen.a_uiFactory) return;
  const int shownID = shown.m_objectID;
  const int listedID = listed.m_objectID;
  if (relations->LikesPerson(shownID, listedID) && shown.m_charStack.a_pregnantMonths < 0) {
    m_infoGen.a_uiFactory->SetNodeEnabled(sprite, true);
    const bool allowed = IsProcreationPartner(*relations, shownID, listedID);
    sprite->setColor(allowed ? engine::Color3B(255, 255, 255) : engine::Color3B(127, 127, 127));
  } else {
    m_infoGen.a_uiFactory->GreyOutNode(sprite);
  }
}

// A click on a greyed icon changes nothing, because the same LikesPerson check that greys it is
// made first.
void UIRelations::OnProcreationClick(engine::Sprite* sprite, int shownID, int listedID) {
  RelationM* relations = m_infoGen.a_relationM;
  if (!relations || !relations->LikesPerson(shownID, listedID) || !m_infoGen.a_peopleM) return;
  // operator[] creates an empty list for a woman's first toggle, so the push_back below always has
  // a list to go into.
  std::vector<int>& partners = relations->m_procreationPartners[shownID];
  if (std::find(partners.begin(), partners.end(), listedID) != partners.end()) {
    // remove-erase drops every copy of listedID, so a duplicated entry cannot leave the partner
    // still allowed.
    partners.erase(std::remove(partners.begin(), partners.end(), listedID), partners.end());
  } else {
    partners.push_back(listedID);
  }
  // Both people are looked up again only to repaint; if either is gone, the icon keeps its old
  // look.
  const std::shared_ptr<Person> shown = m_infoGen.a_peopleM->GetPerson(shownID, false);
  const std::shared_ptr<Person> listed = m_infoGen.a_peopleM->GetPerson(listedID, false);
  if (shown && listed) UpdateProcreationIcon(sprite, *shown, *listed);
}

// Each reason the toggle is blocked gets its own red line, followed by the allowed or forbidden
// state, the opinion and the help text. The "50" put into the message is literal text and is not
// read from LikesPerson.
std::string UIRelations::GetProcreationTooltipText(int shownID, int listedID) const {
  const RelationM* relations = m_infoGen.a_relationM;
  const std::shared_ptr<Person> shown = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(shownID, false) : nullptr;
  if (!relations || !shown || !m_infoGen.a_xmlSheets) return "";
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  std::string text;
  if (!relations->LikesPerson(shownID, listedID)) {
    text += "@RED@" + sheets.Translate("opinionTooLow", "OPINIONAMOUNT", "50") + "@@\n";
  }
  if (shown->m_charStack.a_pregnantMonths >= 0) text += "@RED@" + sheets.Translate("alreadyPregnantTip") + "@@\n";
  const bool allowed = IsProcreationPartner(*relations, shownID, listedID);
  text += PadTextToWidth(sheets.Translate("procreationTitle"), sheets.Translate(allowed ? "allowed" : "forbidden")) + "\n";
  text += PadTextToWidth(sheets.Translate("opinionTitle"),
                         FloatToString(OpinionOf(shown->m_charStack, listedID) * 100.0, 0)) + "\n";
  return text + "\n" + sheets.Translate("procreationTip");
}

void UIRelations::AddHouseholdButtons(const std::shared_ptr<Person>& shown, const std::shared_ptr<Person>& listed,
                                      engine::Vec2& iconPos) {
  if (!shown || !listed || !m_infoGen.a_uiFactory) return;
  UIFactory& factory = *m_infoGen.a_uiFactory;
  const float s = UIScale();
  const int shownID = shown->m_objectID;
  const int listedID = listed->m_objectID;
  // The procreation icon comes before the remove button and moves iconPos by a plain icon step.
  // The remove button goes through CreateRowButton's wider spacing.
  if (ShowsProcreation(*shown, *listed)) {
    engine::Sprite* sprite = factory.CreateSprite(m_listLayout, false, 0, "UIIconPacifier", iconPos);
    sprite->setScale(0.7f * s);
    iconPos.x += kRelationsIconStep * s;
    UpdateProcreationIcon(sprite, *shown, *listed);
    engine::EventListenerMouse* listener = factory.CreateMouseListener(sprite, 0, 0, "");
    listener->onMouseUp = [this, sprite, shownID, listedID](engine::EventMouse* event) {
      if (IsClick(event, sprite)) OnProcreationClick(sprite, shownID, listedID);
    };
    listener->onMouseMove = [this, sprite, shownID, listedID](engine::EventMouse* event) {
      if (m_infoGen.a_uiFactory && m_infoGen.a_uiFactory->HitTest(sprite, true, event->getLocationInView())) {
        charpanels::AttachTip(m_infoGen.a_ui, GetProcreationTooltipText(shownID, listedID));
      }
    };
  }
  const std::shared_ptr<UIButton> remove = CreateRowButton("UIIconWorkFired", iconPos);
  engine::EventListenerMouse* listener = factory.CreateButtonListener(0, remove);
  factory.SetHoverTooltip(listener, remove->a_back, m_infoGen.a_ui,
                          m_infoGen.a_xmlSheets->Translate("removePersonHousehold"));
  engine::Node* back = remove->a_back;
  // The click only opens the kick-out popup for the listed person; nothing changes until that
  // popup is answered. With no free popup, nothing happens.
  listener->onMouseUp = [this, back, listedID](engine::EventMouse* event) {
    if (!IsClick(event, back)) return;
    if (UIPopup* popup = FreePopup()) popup->CreateKickOutPersonPopup(listedID);
  };
}

// This counts the household members whom the known person rates at 0.5 or more; it is their
// opinion of the member, not the member's of them. Opinions of 0.6, 0.5 and 0.2 give 2. A
// character without a kept record counts 0.
int UIRelations::CountMembersLiked(int charID) const {
  const RelationM* relations = m_infoGen.a_relationM;
  if (!relations || !m_infoGen.a_peopleM) return 0;
  const auto kept = relations->m_charStacks.find(charID);
  if (kept == relations->m_charStacks.end()) return 0;
  int likes = 0;
  for (int memberID : m_infoGen.a_peopleM->GetPersonIDs()) {
    if (OpinionOf(kept->second, memberID) >= kLikeOpinion) ++likes;
  }
  return likes;
}

std::list<ActionProblem> UIRelations::GetInviteProblems(const CharStack& record) const {
  std::list<ActionProblem> problems;
  if (!m_infoGen.a_xmlSheets) return problems;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  if (CountMembersLiked(record.a_charID) < 1) problems.push_back({sheets.Translate("invitePersonMoreRelationship")});
  // Without a counter the month is 0, so any past transfer month above 0 gives a negative wait and
  // still blocks.
  const int month = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  // A transfer month of 0 or less means no recorded move. A move at month 30 checked at month 35
  // has waited 5 of 12 months, so it blocks, and the date shown is that of month 42.
  if (record.a_transferTotalMonth > 0 && month - record.a_transferTotalMonth < kInviteWaitMonths) {
    const std::string date = m_infoGen.a_uiInfoBuilder
                                 ? m_infoGen.a_uiInfoBuilder->GetDateString(record.a_transferTotalMonth + kInviteWaitMonths, false)
                                 : "";
    problems.push_back({sheets.Translate("invitePersonKickedOutRecently", "PERSONNAME", record.GetFullName(),
                                         "JOINDATE", date)});
  }
  // The problems are pushed in a fixed order (no liked member, recent removal, too young), which
  // is the order the tooltip lists them in.
  if (!IsAdultYoungAge(sheets, record.a_ageMonths, true)) problems.push_back({sheets.Translate("tooYoung")});
  return problems;
}

std::string UIRelations::GetInviteTooltipText(const CharStack& record) const {
  if (!m_infoGen.a_xmlSheets) return "";
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const int likes = CountMembersLiked(record.a_charID);
  // The progress figure is the liked count times 100: one liked member reads 100%, the level at
  // which GetInviteProblems stops asking for more relationship.
  return ActionProblemsText(GetInviteProblems(record)) +
         PadTextToWidth(sheets.Translate("progress"), FloatToString(likes * 100.0, 0) + "%") + "\n\n" +
         sheets.Translate("invitePersonHousehold") + "\n";
}

bool UIRelations::OnInviteClick(int charID) {
  const RelationM* relations = m_infoGen.a_relationM;
  if (!relations) return false;
  const auto kept = relations->m_charStacks.find(charID);
  // The record is copied out of the map, so the popup gets a value that does not follow later
  // changes to the kept entry.
  const CharStack record = kept == relations->m_charStacks.end() ? CharStack() : kept->second;
  const bool godMode = m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_godMode;
  // A record gone since the row was built has nothing left to invite.
  if (kept == relations->m_charStacks.end() && !godMode) return false;
  // In god mode both checks are skipped, and a record gone from the map reaches the popup as a
  // default CharStack.
  if (!GetInviteProblems(record).empty() && !godMode) return false;
  UIPopup* popup = FreePopup();
  // The result is true only when an invite popup was actually opened.
  if (!popup) return false;
  popup->CreateInvitePersonPopup(record);
  return true;
}

void UIRelations::AddOtherPersonButtons(const std::shared_ptr<Person>& shown, const CharStack& record,
                                        engine::Vec2& iconPos) {
  if (!shown || !m_infoGen.a_uiFactory) return;
  UIFactory& factory = *m_infoGen.a_uiFactory;
  const int charID = record.a_charID;
  const std::shared_ptr<UIButton> invite = CreateRowButton("ActionInterview", iconPos);
  // The greying reflects the problems when the row was built. The click still goes to
  // OnInviteClick, which checks again.
  if (!GetInviteProblems(record).empty()) factory.GreyOutNode(invite->a_back);
  engine::EventListenerMouse* inviteListener = factory.CreateButtonListener(0, invite);
  engine::Node* inviteBack = invite->a_back;
  inviteListener->onMouseUp = [this, inviteBack, charID](engine::EventMouse* event) {
    if (IsClick(event, inviteBack)) OnInviteClick(charID);
  };
  // The record is looked up by id on each hover, so the tooltip shows current likes and problems;
  // a record that is gone shows no tip.
  inviteListener->onMouseMove = [this, inviteBack, charID](engine::EventMouse* event) {
    if (!m_infoGen.a_uiFactory || !m_infoGen.a_uiFactory->HitTest(inviteBack, true, event->getLocationInView())) return;
    const RelationM* relations = m_infoGen.a_relationM;
    if (!relations) return;
    const auto kept = relations->m_charStacks.find(charID);
    if (kept == relations->m_charStacks.end()) return;
    charpanels::AttachTip(m_infoGen.a_ui, GetInviteTooltipText(kept->second));
  };

  const std::shared_ptr<UIButton> forget = CreateRowButton("UIIconNoEntry", iconPos);
  engine::EventListenerMouse* forgetListener = factory.CreateButtonListener(0, forget);
  factory.SetHoverTooltip(forgetListener, forget->a_back, m_infoGen.a_ui,
                          m_infoGen.a_xmlSheets->Translate("clickToRemove"));
  engine::Node* forgetBack = forget->a_back;
  // The forget popup receives this copy of the record as it was when the row was built, not a
  // later lookup.
  const CharStack shownRecord = record;
  forgetListener->onMouseUp = [this, forgetBack, shownRecord](engine::EventMouse* event) {
    if (!IsClick(event, forgetBack)) return;
    if (UIPopup* popup = FreePopup()) popup->CreateDeleteStrangerPopup(shownRecord);
  };
}
