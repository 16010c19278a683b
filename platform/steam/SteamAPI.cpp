/*
 * Implements the Steam entry points for a build with no client. Start-up fails. The statistics,
 * Workshop and overlay interfaces are function-local static objects: they refuse every call,
 * report nothing, or do nothing. Results of calls that finish later pass through two shared
 * containers. SteamAPI_RegisterCallResult records one receiver per call handle, and
 * QueueCallResultDelivery appends finished results. SteamAPI_RunCallbacks matches the two, handing
 * a result over only if a receiver still waits for that call and expects that result type.
 */
#include "platform/steam/SteamAPI.h"

#include <deque>
#include <map>
#include <typeindex>
#include <utility>

namespace steam {

namespace {

class NoClientUserStats : public ISteamUserStats {
 public:
  bool RequestCurrentStats() override { return false; }
  bool HaveCurrentStats() const override { return false; }
  bool GetStat(const std::string& /*name*/, std::int32_t* /*value*/) override { return false; }
  bool SetStat(const std::string& /*name*/, std::int32_t /*value*/) override { return false; }
  bool SetAchievement(const std::string& /*name*/) override { return false; }
  bool StoreStats() override { return false; }
};

class NoClientUGC : public ISteamUGC {
 public:
  std::uint32_t GetNumSubscribedItems() override { return 0; }
  std::uint32_t GetSubscribedItems(PublishedFileId_t* /*items*/, std::uint32_t /*maxEntries*/) override { return 0; }
  bool DownloadItem(PublishedFileId_t /*item*/, bool /*highPriority*/) override { return false; }
  std::uint32_t GetItemState(PublishedFileId_t /*item*/) override { return 0; }
  SteamAPICall_t CreateItem(AppId_t /*app*/, EWorkshopFileType /*type*/) override { return k_uAPICallInvalid; }
  UGCUpdateHandle_t StartItemUpdate(AppId_t /*app*/, PublishedFileId_t /*item*/) override { return 0; }
  bool SetItemTitle(UGCUpdateHandle_t /*update*/, const std::string& /*title*/) override { return false; }
  bool SetItemDescription(UGCUpdateHandle_t /*update*/, const std::string& /*description*/) override { return false; }
  bool SetItemPreview(UGCUpdateHandle_t /*update*/, const std::string& /*previewFile*/) override { return false; }
  bool SetItemContent(UGCUpdateHandle_t /*update*/, const std::string& /*contentFolder*/) override { return false; }
  SteamAPICall_t SubmitItemUpdate(UGCUpdateHandle_t /*update*/, const std::string& /*changeNote*/) override {
    return k_uAPICallInvalid;
  }
};

class NoClientFriends : public ISteamFriends {
 public:
  void ActivateGameOverlayToWebPage(const std::string& /*url*/) override {}
};

// One finished call waiting for the next pump: its handle, the type of its result, and a closure
// holding a copy of the result that calls the receiver's Deliver.
struct QueuedResult {
  SteamAPICall_t a_call = k_uAPICallInvalid;
  std::type_index a_type = typeid(void);
  std::function<void(CallResultReceiver&)> a_deliver;
};

// The receivers waiting, by call, and the results not delivered yet.
std::map<SteamAPICall_t, CallResultReceiver*>& Waiting() {
  // A function-local static is built on first use, so it exists before any other static object
  // registers or queues through it.
  static std::map<SteamAPICall_t, CallResultReceiver*> waiting;
  return waiting;
}

std::deque<QueuedResult>& Queued() {
  static std::deque<QueuedResult> queued;
  return queued;
}

}  // namespace

bool SteamAPI_Init() { return false; }

void SteamAPI_RunCallbacks() {
  // Only what was queued before this pump: a handler that starts a new call
  // waits for the next one.
  std::deque<QueuedResult> due;
  // Taking the whole queue in one swap means results queued by handlers during this loop land in
  // the now-empty Queued(). They wait for the next pump, and pushing to Queued() cannot disturb
  // the iteration over due.
  due.swap(Queued());
  for (QueuedResult& result : due) {
    const auto found = Waiting().find(result.a_call);
    if (found == Waiting().end()) continue;
    CallResultReceiver* receiver = found->second;
    // The wait is consumed before the handler runs, so the handler may register a new call without
    // having it erased. A type mismatch below also consumes the wait, and that result is dropped.
    Waiting().erase(found);
    if (std::type_index(receiver->ResultType()) != result.a_type) continue;
    result.a_deliver(*receiver);
  }
}

void SteamAPI_RegisterCallResult(CallResultReceiver* receiver, SteamAPICall_t call) {
  // A null receiver or handle 0 is ignored. Registering the same handle again overwrites the
  // earlier receiver, which then never gets that result.
  if (receiver && call != k_uAPICallInvalid) Waiting()[call] = receiver;
}

void SteamAPI_UnregisterCallResult(CallResultReceiver* receiver, SteamAPICall_t call) {
  const auto found = Waiting().find(call);
  // Erases only if this receiver is the one waiting, so a receiver that was replaced cannot remove
  // its successor's wait.
  if (found != Waiting().end() && found->second == receiver) Waiting().erase(found);
}

void QueueCallResultDelivery(SteamAPICall_t call, const std::type_info& type,
                             std::function<void(CallResultReceiver&)> deliver) {
  Queued().push_back(QueuedResult{call, std::type_index(type), std::move(deliver)});
}

ISteamUserStats* SteamUserStats() {
  // Static, so the returned pointer stays valid for the whole run.
  static NoClientUserStats stats;
  return &stats;
}

ISteamUGC* SteamUGC() {
  static NoClientUGC ugc;
  return &ugc;
}

ISteamFriends* SteamFriends() {
  static NoClientFriends friends;
  return &friends;
}

}  // namespace steam
