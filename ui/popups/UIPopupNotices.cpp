// Notices and small decisions about persons and staff: growing up, puberty,
// an item worn out, a new name for a person or a firm, a wage request.
#include "business/FirmM.h"
#include "business/JobM.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "people/BodyStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIFirm.h"
#include "ui/panels/UIPaction.h"
#include "ui/popups/UIPopup.h"
#include "world/GameData.h"

// The makers of the popups built here, by the names they open them under.
const PopupMaker kBabyToGrownup{"CreateBabyToGrownupPopup"};
// Each maker is keyed by the name of the method that opens its popup, and Id builds a popup's ID
// from its arguments, here one character ID.
const PopupMaker kPuberty{"CreatePubertyPopup"};
const PopupMaker kNameChange{"CreateNameChangePopup"};
const PopupMaker kRenameFirm{"CreateRenameFirmPopup"};
// Unlike the makers above, the wage request's Id takes two values, the person and the requested
// amount.
const PopupMaker kStaffWageRequest{"CreateStaffWageRequestPopup"};

namespace popup_notices {

// The placement given to BuildNotice for the expired item notice; the other two notices use
// kRight.
const engine::Vec2 kMiddle(0.0f, 1.0f);
// An unscaled vertical step, always multiplied by UIScale(): at a scale of 1.5 the cursor drops
// 97.5 per field.
constexpr float kFieldGap = 65.0f;
// The scale handed to ComposeCharacterSprite for the staff portrait in the wage request.
constexpr float kStaffPortraitScale = 0.4f;

}  // namespace popup_notices

// ---- Notices ----

void UIPopup::CreateBabyToGrownupPopup(const CharStack& character) {
  // The popup is keyed by the character's ID, and modality is set only after OpenPopup has run.
  OpenPopup("sfxNotifyAlert2", kBabyToGrownup.Id(character.a_charID), engine::Vec2());
  m_isModal = 1;
  BuildNotice(Text("childGrownUp", "PERSONNAME", character.GetFullName()), kRight);
}

void UIPopup::CreatePubertyPopup(const CharStack& character) {
  OpenPopup("sfxNotifyAlert2", kPuberty.Id(character.a_charID), engine::Vec2());
  m_isModal = 1;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // The age comes from the character table's pubertyEndAge constant each time the popup opens;
  // with no sheets loaded the text shows 0.
  const int endAge = sheets ? sheets->GetGameplayConstantInt("character", "pubertyEndAge") : 0;
  BuildNotice(Text("pubertyPopup", "PERSONNAME", character.GetFullName(), "YEARS", IntToString(endAge)), kRight);
}

void UIPopup::CreateExpiredAssetPopup(int personID, int wareRecordID) {
  // Opened with an empty ID and never made modal, unlike the two notices above.
  OpenPopup("sfxNotifyAlert1", "", engine::Vec2());
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // The ware name is looked up by record ID; with no sheets it stays empty and the text is still
  // built.
  const std::string ware = sheets ? sheets->GetWareInfo(true, ObjInfo(wareRecordID)).GetName() : "";
  std::string text;
  // A positive ID picks the person's wording; zero or a negative ID picks the household's wording.
  if (personID > 0) {
    const std::shared_ptr<Person> person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(personID, true) : nullptr;
    // If the person cannot be found, text stays empty and BuildNotice receives an empty string.
    if (person) text = Text("expiredPersonAsset", "PERSONNAME", person->m_charStack.GetFullName(), "ASSETNAME", ware);
  } else {
    text = Text("expiredHouseholdAsset", "ASSETNAME", ware);
  }
  BuildNotice(text, popup_notices::kMiddle);
}

// ---- Names ----

void UIPopup::CreateNameChangePopup(int personID) {
  OpenPopup("sfxClickGentle4", kNameChange.Id(personID), engine::Vec2());
  m_isModal = 1;
  // UIScale() is read once, and every gap below is multiplied by it.
  const float s = UIScale();
  engine::Vec2 cursor;
  // The cursor starts at the origin and is lowered by hand after each field, so FitBackdrop sees
  // the bottom of the second field.
  AddPopupText(cursor, false, Text("setNewName") + ":");
  AddPopupTextField(cursor, Text("firstName"));
  cursor.y -= popup_notices::kFieldGap * s;
  AddPopupTextField(cursor, Text("lastName"));
  cursor.y -= popup_notices::kFieldGap * s;
  FitBackdrop(cursor);
  // The person is looked up again by ID when Accept is pressed, because the person may be gone by
  // then.
  OnAnswer(AddPopupButton(Text("accept"), kLeft), [this, personID] {
    UI* ui = m_infoGen.a_ui;
    UITopDash* notes = ui ? ui->m_topDash : nullptr;
    const std::shared_ptr<Person> person = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetPerson(personID, true) : nullptr;
    if (!person) {
      // A missing person only gets an error note, and the popup still closes.
      if (notes) notes->PushNote(2, "ERROR: Cannot change name, person does not exist", "", "");
      ClosePopup();
      return;
    }
    // An empty field keeps the name it stands for.
    std::pair<std::string, std::string>& name = person->m_charStack.a_name;
    // m_textField is read as the first name and m_textField2 as the last name, and both are read
    // before either is written.
    const std::string first = EntryText(m_textField);
    const std::string last = EntryText(m_textField2);
    // Example: first "Ann" with last left empty changes only the first name.
    if (!first.empty()) name.first = first;
    if (!last.empty()) name.second = last;
    if (ui && ui->m_dash) {
      // FindPaction returns null when no panel exists for this person, and the sheet buttons are
      // rebuilt only when one does.
      if (UIPaction* paction = ui->m_dash->FindPaction(personID)) paction->CreateSheetButtons();
    }
    // The note is built after the change, so it shows the new full name.
    if (notes) notes->PushNote(2, Text("personChangedName", "PERSONNAME", person->m_charStack.GetFullName()), "", "");
    ClosePopup();
  });
  AddPopupCloseButton(Text("cancel"), kRight);
}

void UIPopup::CreateRenameFirmPopup(int firmID) {
  // Unlike the name change, this popup is not made modal.
  OpenPopup("sfxClickButton1", kRenameFirm.Id(firmID), engine::Vec2());
  const float s = UIScale();
  AddPopupTextField(engine::Vec2(), Text("enterNameHere"));
  // The cursor is set directly to one scaled gap below the field at the origin.
  engine::Vec2 cursor(0.0f, -popup_notices::kFieldGap * s);
  FitBackdrop(cursor);
  OnAnswer(AddPopupButton(Text("submit"), kLeft), [this, firmID] {
    const std::string name = EntryText(m_textField);
    // An empty field would leave the firm without a name: it keeps the old one.
    if (!name.empty() && m_infoGen.a_firmM) m_infoGen.a_firmM->SetFirmName(firmID, name);
    // The firm and asset panels are refreshed even when an empty field left the name unchanged.
    if (UI* ui = m_infoGen.a_ui) {
      if (ui->m_firm) ui->m_firm->QueueFirmRefresh(firmID);
      if (ui->m_assets) ui->m_assets->RefreshTab();
    }
    ClosePopup();
  });
  AddPopupCloseButton(Text("cancel"), kRight);
}

// ---- Staff ----

StaffStack* UIPopup::FindStaffMember(int firmID, int charID) const {
  // Searches the firm's list of staff in order, so the first match wins if a person appears twice.
  RelationM* relations = m_infoGen.a_relationM;
  if (!relations) return nullptr;
  const auto staffList = relations->m_staff.find(firmID);
  if (staffList == relations->m_staff.end()) return nullptr;
  for (StaffStack& member : staffList->second) {
    // The pointer leads into the relation manager's staff list, so callers use it at once and do
    // not keep it.
    if (member.a_charID == charID) return &member;
  }
  return nullptr;
}

void UIPopup::CreateStaffWageRequestPopup(const StaffStack& staff) {
  // The request amount is part of the ID, so a new amount for the same person gives a different
  // ID.
  OpenDecision("sfxNotifyNegative1", kStaffWageRequest.Id(staff.a_charID, staff.a_staffWageRequest));
  const float s = UIScale();
  // A request of zero or less means it has already been handled; the popup then only says so.
  const bool pending = staff.a_staffWageRequest > 0;
  engine::Vec2 cursor;
  if (!pending) {
    AddPopupText(cursor, false, Text("staffWageProcessed"));
  } else {
    XMLSheets* sheets = m_infoGen.a_xmlSheets;
    const GameData* game = m_infoGen.a_gameData;
    // Money is formatted from cents through the game data; without game data every amount shows
    // empty.
    const auto money = [game](long long cents) { return game ? game->FormatMoney(cents, true, false) : ""; };
    // Without a firm manager, a default FirmStack supplies the firm name.
    const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(staff.a_firmID) : FirmStack{};
    // With no job manager the efficiency defaults to 1.0, which shows as 100%; 0.85 shows as 85%.
    const float efficiency =
        m_infoGen.a_jobM ? m_infoGen.a_jobM->GetJobEfficiency(staff.a_staffJobObjInfoID, staff.m_staffExperience) : 1.0f;
    const std::string job = sheets ? sheets->GetAvailableData(ObjInfo(staff.a_staffJobObjInfoID)).GetName() : "";
    const std::string hours = sheets ? sheets->FormatDuration(staff.a_staffBaseHours, false) : "";
    const std::string text =
        Text("staffWageRequestTip", "STAFFNAME", staff.GetFullName(), "FIRMNAME", firm.a_firmName) + "\n\n" +
        Text("jobTitle") + ": " + job + "\n" + Text("workHoursTitle") + ": " + hours + "\n" + Text("workEfficiency") +
        ": " + FloatToString(efficiency * 100.0f, 0) + "%\n" + Text("oldWage") + ": " + money(staff.a_staffWage) +
        "\n" + Text("newWage") + ": " + money(staff.a_staffWageRequest);
    AddPopupText(cursor, false, text);
    if (sheets && m_infoGen.a_uiFactory) {
      // The portrait is drawn at the cursor, only when both sheets and factory exist.
      ComposeCharacterSprite(staff.m_bodyStack, *sheets, *m_infoGen.a_uiFactory, GetContentLayout(), false,
                             popup_notices::kStaffPortraitScale, staff.a_ageMonths, cursor);
    }
    // One scaled gap is left under the text and portrait before the backdrop is fitted.
    cursor.y -= popup_notices::kFieldGap * s;
  }
  FitBackdrop(cursor);
  // Accept is always added so the layout stays the same; when no request is pending it is only
  // greyed.
  std::shared_ptr<UIButton> accept = AddPopupButton(Text("accept"), kLeft);
  if (!pending && m_infoGen.a_uiFactory && accept) m_infoGen.a_uiFactory->GreyOutNode(accept->a_back);
  // The handler captures copies of these values, not the staff reference, and finds the member
  // again when answered.
  const int firmID = staff.a_firmID;
  const int charID = staff.a_charID;
  const long long request = staff.a_staffWageRequest;
  const std::string name = staff.GetFullName();
  OnAnswer(accept, [this, firmID, charID, request, name] {
    if (request <= 0) return;  // answered already: the greyed button does nothing
    // Looking the member up again means a person who left the firm gives null here.
    StaffStack* member = FindStaffMember(firmID, charID);
    UITopDash* notes = m_infoGen.a_ui ? m_infoGen.a_ui->m_topDash : nullptr;
    // Staff who left, or a request answered elsewhere, change nothing and say so.
    if (!member || member->a_staffWageRequest <= 0) {
      if (notes) notes->PushErrorNote(Text("staffWageProcessed"));
      ClosePopup();
      return;
    }
    // The wage becomes the amount captured when the popup opened; clearing the request makes any
    // later answer to it take the error path above.
    member->a_staffWage = request;
    member->a_staffWageRequest = 0;
    if (notes) notes->PushNote(2, Text("personWageChanged", "STAFFNAME", name), "", "");
    ClosePopup();
  });
  AddPopupCloseButton(Text("cancel"), kRight);
}
