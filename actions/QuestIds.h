#pragma once
// The quest records the game starts by their ids, and the event names quest
// objectives wait for. Every record named here must exist in the quest sheets.

// ---- Quest records started when something happens ----
inline constexpr int kQuestFirst = 97001;               // the game has been set up (new or loaded)
inline constexpr int kQuestNeedAtZero = 97421;          // a person's need fell to 0
inline constexpr int kQuestNewMonth = 97431;            // a new month began (after the summary opened)
inline constexpr int kQuestBirthdayPanel = 97435;       // the birthday panel opened
inline constexpr int kQuestWorkHoursShort = 97441;      // a job's performance fell for missing hours
inline constexpr int kQuestLowCash = 97443;             // the household's cash is low (tutorial on)
inline constexpr int kQuestHighCash = 97445;            // the household's cash is high (tutorial on)
inline constexpr int kQuestJobSettled = 97446;          // a job reached four worked months
inline constexpr int kBurglaryQuest = 97451;            // items stolen for want of floor space
inline constexpr int kQuestHouseholdAssets = 97461;     // the household assets panel opened
inline constexpr int kQuestHouseholdStatement = 97466;  // the household statement opened
inline constexpr int kQuestShoppingPanel = 97486;       // the shopping panel opened
inline constexpr int kQuestQualifications = 97491;      // the qualifications panel opened
inline constexpr int kQuestTutorialAllDone = 97496;     // every tutorial quest of the checklist is done
inline constexpr int kQuestFenholtMonth15 = 97498;      // month index 15 ended in Fenholt
inline constexpr int kQuestFirmRegistered = 97501;      // a new firm was registered
inline constexpr int kQuestStockMarket = 97701;         // the stocks panel opened
inline constexpr int kQuestCityExplorer = 97751;        // the career planner opened
inline constexpr int kQuestAutoPlaySettings = 97771;    // the automatic-play settings opened
inline constexpr int kQuestLeaseRenewal = 97801;        // the lease renewal popup opened
inline constexpr int kQuestStatusGained = 97901;        // a person gained a status
inline constexpr int kQuestFirmContracts = 98011;       // the contracts tab of the firm panel opened
inline constexpr int kQuestInfluence = 98331;           // net worth first reached the influence baseline

// The tutorial checklist's quests, in the order it lists them.
inline constexpr int kTutorialQuests[] = {
    kQuestFirst,        kQuestHouseholdAssets, kQuestAutoPlaySettings, kQuestNewMonth,
    kQuestNeedAtZero,   kQuestShoppingPanel,   kQuestQualifications,   kQuestHouseholdStatement,
    kQuestStockMarket,  kQuestJobSettled,      kQuestCityExplorer,     kQuestStatusGained,
    kQuestLeaseRenewal, kQuestFirmRegistered,  kQuestFirmContracts,    kQuestBirthdayPanel};

// ---- Event names ----
inline constexpr const char* kQuestEventTimer = "QUESTTIMER";
inline constexpr const char* kQuestEventCompleted = "QUESTCOMPLETED";
inline constexpr const char* kQuestEventEndPopup = "QUESTENDPOPUP";
inline constexpr const char* kQuestEventChoice = "QUESTCHOICE";
inline constexpr const char* kQuestEventHouseholdItemTag = "QUESTHOUSEHOLDITEMTAG";
inline constexpr const char* kQuestEventCharHasJob = "QUESTCHARHASJOB";
inline constexpr const char* kQuestEventFoundJobs = "QUESTFOUNDJOBS";
// A member's automatic play queued an action (its record the object id): the
// tutorial waits for it to show a person choosing by itself.
inline constexpr const char* kQuestEventAutoAction = "QUESTAUTOACTION";
