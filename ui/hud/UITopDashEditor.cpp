// The top bar's map-editor button: developer mode only; it opens and closes
// the map editor window.
#include "core/XMLSheets.h"
#include "core/OptionsData.h"
#include "people/PeopleM.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tools/UIMapEditor.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"

namespace {

// On the bar's row of system buttons, times the UI scale.
const engine::Vec2 kEditorButtonAt(598.75f, -6.5f);
// Anchored at its top centre, so the button hangs down from its position.
const engine::Vec2 kEditorButtonAnchor(0.5f, 1.0f);
constexpr float kSystemButtonScale = 0.75f;
constexpr int kEditorTipWrap = 500;

}  // namespace

// The button is always built, then ShowDevButtons decides whether it is visible. Outside developer
// mode it exists but stays hidden.
void UITopDash::CreateEditorButton() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_root) return;
  const float s = UIScale();
  m_editorButton = factory->CreateListItem(m_root, 0, false, "UIIconMapEditor", "", "", kEditorButtonAt * s);
  m_editorButton->a_back->setAnchorPoint(kEditorButtonAnchor);
  m_editorButton->SetScale(kSystemButtonScale, s);
  engine::Sprite* back = m_editorButton->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, m_editorButton);
  listener->onMouseUp = [this, factory, back](engine::EventMouse* event) {
    // A hidden button is no button: the hit test fails while it is hidden.
    if (factory->IsLeftClick(event, back, true)) OnClickMapEditor();
  };
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::string tip = sheets ? sheets->Translate("editorMode") : "";
  // The tip is translated once, when the button is made.
  listener->onMouseMove = [this, back, tip](engine::EventMouse* event) {
    HoverTooltip(event, back, tip, kEditorTipWrap);
  };
  ShowDevButtons();
}

void UITopDash::ShowDevButtons() {
  // This does nothing before CreateEditorButton has run. Calling it again later follows a change
  // of developer mode.
  if (!m_editorButton) return;
  const OptionsData* options = m_infoGen.a_optionsData;
  m_editorButton->SetVisible(options && options->a_isDevMode);
}

void UITopDash::OnClickMapEditor() {
  UI* ui = m_infoGen.a_ui;
  UIMapEditor* editor = ui ? ui->m_mapEditor : nullptr;
  if (!editor) return;
  UIDash* dash = ui->m_dash;
  // A second click closes the editor, resets its tools and shows the selected person's action
  // panel again.
  if (editor->IsUIParentVisible()) {
    editor->SetVisible(false);
    editor->ResetTools();
    if (dash && m_infoGen.a_peopleM) dash->ShowPaction(m_infoGen.a_peopleM->m_selectedPerson);
    return;
  }
  // Before opening, every window is closed and each action panel is hidden and cleared, so none
  // stays on screen beside the editor.
  ui->CloseAllWindows();
  if (dash) {
    for (UIPaction* paction : dash->GetPactions()) {
      paction->SetVisible(false);
      paction->ClearContent();
    }
  }
  editor->OpenTools();
}
