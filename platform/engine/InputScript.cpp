/*
 * Parses a script of input steps into a flat list and plays it back frame by frame through the
 * Input queue. Compound verbs are expanded at load time into primitive steps with WAIT steps
 * between them, so playback only handles single actions. beforeInput runs at the start of each
 * frame and injects steps until a WAIT, an unfinished SETTLE or a SCREENSHOT stops the batch. The
 * wait counter, the settle state and the pending screenshot path carry over to later frames. After
 * drawing, the director saves the pending screenshot through saveScreenshot, which clears the path
 * and lets playback resume.
 */
#include "platform/engine/InputScript.h"

#include <sstream>

#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {
// A missing button word means left; the index 0, 1 or 2 is later cast to EventMouse::MouseButton.
bool ParseButton(const std::string& word, int& button) {
  if (word.empty() || word == "left") button = 0;
  else if (word == "right") button = 1;
  else if (word == "middle") button = 2;
  else return false;
  return true;
}

int ParseKey(const std::string& word) {
  if (word.empty()) return 0;
  if (word == "ESCAPE") return static_cast<int>(EventKeyboard::KeyCode::KEY_ESCAPE);
  bool digits = true;
  for (char c : word) digits = digits && c >= '0' && c <= '9';
  // Numbers of two or more digits are codes and must lie in 1..165, so 27 passes and 200 gives 0.
  // A single digit such as 5 goes on to the name table as the key 5.
  if (digits && word.size() > 1) {
    const int code = std::stoi(word);
    return code >= 1 && code <= 165 ? code : 0;
  }
  int code = static_cast<int>(KeyCodeFromName(word));
  // A failed lookup is retried with underscores turned into blanks, so LEFT_ARROW also finds a
  // table name spelled with a blank.
  if (code == 0) {
    std::string spaced = word;
    for (char& c : spaced) {
      if (c == '_') c = ' ';
    }
    code = static_cast<int>(KeyCodeFromName(spaced));
  }
  return code;
}
}  // namespace

InputScript& InputScript::getInstance() {
  static InputScript script;
  return script;
}

void InputScript::clear() {
  m_steps.clear();
  m_next = 0;
  m_waitFrames = 0;
  m_settling = false;
  m_settleFrames = 0;
  m_screenshotPath.clear();
}

bool InputScript::loadFile(const std::string& path) {
  if (!FileUtils::getInstance()->isFileExist(path)) {
    log("input script: file missing: %s", path.c_str());
    return false;
  }
  log("input script: playing %s", path.c_str());
  return loadText(FileUtils::getInstance()->getStringFromFile(path));
}

bool InputScript::loadText(const std::string& text) {
  clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool allGood = true;
  while (std::getline(lines, line)) {
    ++number;
    // Stripping the carriage return of CRLF files keeps it from sticking to the last word, which
    // would then fail to parse.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string verb;
    // A first word starting with # skips the whole line; a blank line yields no verb and is
    // skipped too.
    if (!(words >> verb) || verb[0] == '#') continue;
    auto bad = [&]() {
      log("input script: line %d not understood: %s", number, line.c_str());
      allGood = false;
    };
    // Each line starts from a zero WAIT step, and the branches set its kind and fields. A bad line
    // pushes nothing and moves on to the next line.
    Step step{Step::Kind::WAIT, 0, 0, 0, 0, {}};
    std::string rest;
    if (verb == "wait" || verb == "settle") {
      if (!(words >> step.count) || step.count < 0) { bad(); continue; }
      if (verb == "settle") step.kind = Step::Kind::SETTLE;
      m_steps.push_back(step);
    } else if (verb == "move") {
      step.kind = Step::Kind::MOVE;
      if (!(words >> step.x >> step.y)) { bad(); continue; }
      m_steps.push_back(step);
    } else if (verb == "down" || verb == "up" || verb == "click" || verb == "hold") {
      int frames = 1;
      if (!(words >> step.x >> step.y)) { bad(); continue; }
      // hold requires a non-negative frame count before the optional button word.
      if (verb == "hold" && (!(words >> frames) || frames < 0)) { bad(); continue; }
      std::string button;
      words >> button;
      if (!ParseButton(button, step.button)) { bad(); continue; }
      step.kind = verb == "up" ? Step::Kind::UP : Step::Kind::DOWN;
      m_steps.push_back(step);
      // click becomes DOWN, WAIT 1, UP, and hold N becomes DOWN, WAIT N, UP at the same point.
      // hold 0 gives a WAIT that does not wait, so the release comes in the same frame.
      if (verb == "click" || verb == "hold") {
        m_steps.push_back(Step{Step::Kind::WAIT, 0, 0, 0, frames, {}});
        step.kind = Step::Kind::UP;
        m_steps.push_back(step);
      }
    } else if (verb == "wheel") {
      step.kind = Step::Kind::WHEEL;
      if (!(words >> step.y)) { bad(); continue; }
      m_steps.push_back(step);
    } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
      std::string name;
      words >> name;
      // The key code is kept in count, where zero means an unknown name.
      step.count = ParseKey(name);
      if (step.count == 0) { bad(); continue; }
      step.kind = verb == "keyup" ? Step::Kind::KEYUP : Step::Kind::KEYDOWN;
      m_steps.push_back(step);
      if (verb == "key") {
        m_steps.push_back(Step{Step::Kind::WAIT, 0, 0, 0, 1, {}});
        step.kind = Step::Kind::KEYUP;
        m_steps.push_back(step);
      }
    } else if (verb == "text") {
      step.kind = Step::Kind::TEXT;
      // The text is the rest of the line after the leading blanks. It may be empty, in which case
      // the step injects nothing.
      std::getline(words >> std::ws, step.text);
      m_steps.push_back(step);
    } else if (verb == "screenshot") {
      step.kind = Step::Kind::SCREENSHOT;
      std::getline(words >> std::ws, step.text);
      if (step.text.empty()) { bad(); continue; }
      m_steps.push_back(step);
    } else if (verb == "quit") {
      step.kind = Step::Kind::QUIT;
      m_steps.push_back(step);
    } else {
      bad();
    }
  }
  // Returns false when any line was bad, though the good lines stay loaded and will play.
  return allGood;
}

bool InputScript::isSettling() {
  if (!m_settling) return false;
  const Director* director = Director::getInstance();
  const Scene* scene = director->getRunningScene();
  // The settle ends once no scene is being readied and the running scene, if there is one, reports
  // its view whole.
  if (!director->getSceneGettingReady() && (!scene || scene->isViewWhole())) {
    m_settling = false;
    return false;
  }
  // When the budget runs out, the settle gives up with a log rather than blocking the script:
  // settle 2 holds the steps for the frame that started it and the next one, and play resumes on
  // the frame after that.
  if (m_settleFrames == 0) {
    log("input script: the view was still not whole at the end of a settle step");
    m_settling = false;
    return false;
  }
  --m_settleFrames;
  return true;
}

void InputScript::beforeInput() {
  // A screenshot is taken from a drawn frame; while a new scene is still
  // held back nothing is drawn, and the steps wait rather than let the next
  // screenshot take this one's place.
  if (wantsScreenshot()) return;
  // After wait N the steps that follow run N frames later: a wait 1 set this frame drops to zero
  // next frame, and play goes on then.
  if (m_waitFrames > 0) {
    --m_waitFrames;
    if (m_waitFrames > 0) return;
  }
  if (isSettling()) return;
  Input& input = Input::getInstance();
  while (m_next < m_steps.size()) {
    // The index moves on before the step acts, so any return leaves m_next at the following step.
    const Step& step = m_steps[m_next++];
    const auto button = static_cast<EventMouse::MouseButton>(step.button);
    switch (step.kind) {
      case Step::Kind::WAIT:
        // wait 0 passes straight through within the same batch.
        if (step.count > 0) {
          m_waitFrames = step.count;
          return;
        }
        break;
      case Step::Kind::SETTLE:
        m_settling = true;
        m_settleFrames = step.count;
        if (isSettling()) return;
        break;
      case Step::Kind::MOVE: input.injectMouseMove(step.x, step.y); break;
      case Step::Kind::DOWN: input.injectMouseDown(button, step.x, step.y); break;
      case Step::Kind::UP: input.injectMouseUp(button, step.x, step.y); break;
      case Step::Kind::WHEEL: input.injectScroll(step.y); break;
      case Step::Kind::KEYDOWN: input.injectKey(static_cast<EventKeyboard::KeyCode>(step.count), true); break;
      case Step::Kind::KEYUP: input.injectKey(static_cast<EventKeyboard::KeyCode>(step.count), false); break;
      case Step::Kind::TEXT: input.injectText(step.text); break;
      case Step::Kind::SCREENSHOT:
        // The picture is read when this frame is drawn: the steps after it wait for the next frame,
        // so a key or click written after a screenshot never shows in it.
        m_screenshotPath = step.text;
        return;
      // quit does not return, so any later steps in the same batch are still injected.
      case Step::Kind::QUIT: Director::getInstance()->end(); break;
    }
  }
}

void InputScript::saveScreenshot(Image* frame) {
  // The path is copied and then cleared before saving, so playback resumes next frame whether or
  // not the save works.
  const std::string path = m_screenshotPath;
  m_screenshotPath.clear();
  if (!frame) {
    log("input script: screenshot %s skipped (no window)", path.c_str());
    return;
  }
  if (frame->saveToFile(path)) {
    log("input script: screenshot saved to %s", path.c_str());
  } else {
    log("input script: could not save screenshot %s", path.c_str());
  }
}

}  // namespace engine
