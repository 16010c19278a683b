#pragma once
// Our stand-in for the Steam client library. The Steam client never runs
// beside this build: starting it reports "not running", the callbacks have
// nothing to deliver, the user-statistics interface refuses every call (so
// the game keeps its statistics pending and sends nothing), and the Workshop
// interface has no items and starts no call.
//
// Calls that finish later (creating or updating a Workshop item) return a
// call handle; the object waiting for it is a CCallResult, and the result
// reaches its handler inside a later SteamAPI_RunCallbacks on the thread
// that calls it. A client (or a test's stand-in store) queues the results of
// finished calls with QueueCallResult.
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>

namespace steam {

// False: no Steam client is running.
bool SteamAPI_Init();
// Hands the queued results of finished calls to the objects waiting for
// them; a result nobody waits for any more is dropped.
void SteamAPI_RunCallbacks();

// ---- User statistics ----

// The user's statistics and achievements as the client keeps them. Every
// call says whether the client took it.
class ISteamUserStats {
 public:
  virtual ~ISteamUserStats() = default;
  // Asks the client for the user's stored statistics; they arrive later.
  virtual bool RequestCurrentStats() = 0;
  // True once the statistics asked for have arrived: before that a read
  // gives nothing worth adding to.
  virtual bool HaveCurrentStats() const = 0;
  virtual bool GetStat(const std::string& name, std::int32_t* value) = 0;
  virtual bool SetStat(const std::string& name, std::int32_t value) = 0;
  virtual bool SetAchievement(const std::string& name) = 0;
  // Sends what was set to the client's servers.
  virtual bool StoreStats() = 0;
};

// The interface of the running client; with no client, one that refuses
// every call.
ISteamUserStats* SteamUserStats();

// ---- Calls that finish later ----

using SteamAPICall_t = std::uint64_t;  // 0: no call was started
inline constexpr SteamAPICall_t k_uAPICallInvalid = 0;

// An object waiting for one call's result.
class CallResultReceiver {
 public:
  virtual ~CallResultReceiver() = default;
  // The type of the result it waits for.
  virtual const std::type_info& ResultType() const = 0;
  // The result (of ResultType) and whether the call failed on the way.
  virtual void Deliver(const void* result, bool ioFailure) = 0;
};

// Registers the receiver for the call; a later registration for the same
// call replaces it.
void SteamAPI_RegisterCallResult(CallResultReceiver* receiver, SteamAPICall_t call);
// Forgets the receiver's wait for the call (nothing when it does not wait).
void SteamAPI_UnregisterCallResult(CallResultReceiver* receiver, SteamAPICall_t call);
// Queues the delivery of a finished call's result for the next
// SteamAPI_RunCallbacks.
void QueueCallResultDelivery(SteamAPICall_t call, const std::type_info& type,
                             std::function<void(CallResultReceiver&)> deliver);

template <class Result>
void QueueCallResult(SteamAPICall_t call, const Result& result, bool ioFailure) {
  QueueCallResultDelivery(call, typeid(Result),
                          [result, ioFailure](CallResultReceiver& receiver) { receiver.Deliver(&result, ioFailure); });
}

// One awaited call of an owner: Set starts waiting (cancelling an earlier
// wait), the handler runs with the result when it arrives, and destroying
// the object cancels the wait, so a result never reaches a destroyed owner.
template <class Owner, class Result>
class CCallResult : public CallResultReceiver {
 public:
  using Handler = void (Owner::*)(Result* result, bool ioFailure);

  CCallResult() = default;
  CCallResult(const CCallResult&) = delete;
  CCallResult& operator=(const CCallResult&) = delete;
  ~CCallResult() override { Cancel(); }

  void Set(SteamAPICall_t call, Owner* owner, Handler handler) {
    Cancel();
    m_call = call;
    m_owner = owner;
    m_handler = handler;
    if (call != k_uAPICallInvalid) SteamAPI_RegisterCallResult(this, call);
  }
  bool IsActive() const { return m_call != k_uAPICallInvalid; }
  void Cancel() {
    if (m_call != k_uAPICallInvalid) SteamAPI_UnregisterCallResult(this, m_call);
    m_call = k_uAPICallInvalid;
  }
  const std::type_info& ResultType() const override { return typeid(Result); }
  void Deliver(const void* result, bool ioFailure) override {
    m_call = k_uAPICallInvalid;
    Result copy = *static_cast<const Result*>(result);
    if (m_owner && m_handler) (m_owner->*m_handler)(&copy, ioFailure);
  }

 private:
  SteamAPICall_t m_call = k_uAPICallInvalid;
  Owner* m_owner = nullptr;
  Handler m_handler = nullptr;
};

// ---- The Workshop ----

using PublishedFileId_t = std::uint64_t;
using UGCUpdateHandle_t = std::uint64_t;
using AppId_t = std::uint32_t;

enum EResult : int { k_EResultOK = 1, k_EResultFail = 2, k_EResultFileNotFound = 9 };

// The state of a subscribed item, as bits.
enum EItemState : std::uint32_t {
  k_EItemStateSubscribed = 1,
  k_EItemStateLegacyItem = 2,
  k_EItemStateInstalled = 4,
  k_EItemStateNeedsUpdate = 8,
  k_EItemStateDownloading = 16,
  k_EItemStateDownloadPending = 32,
};

enum EWorkshopFileType : int { k_EWorkshopFileTypeCommunity = 0 };

struct CreateItemResult_t {
  EResult m_eResult = k_EResultFail;
  PublishedFileId_t m_nPublishedFileId = 0;
  bool m_bUserNeedsToAcceptWorkshopLegalAgreement = false;
};

struct SubmitItemUpdateResult_t {
  EResult m_eResult = k_EResultFail;
  bool m_bUserNeedsToAcceptWorkshopLegalAgreement = false;
  PublishedFileId_t m_nPublishedFileId = 0;
};

// The Workshop items of the user (user-generated content).
class ISteamUGC {
 public:
  virtual ~ISteamUGC() = default;
  virtual std::uint32_t GetNumSubscribedItems() = 0;
  // Fills at most maxEntries item numbers; returns how many it filled.
  virtual std::uint32_t GetSubscribedItems(PublishedFileId_t* items, std::uint32_t maxEntries) = 0;
  // True when the download was started or queued.
  virtual bool DownloadItem(PublishedFileId_t item, bool highPriority) = 0;
  // The item's EItemState bits.
  virtual std::uint32_t GetItemState(PublishedFileId_t item) = 0;
  virtual SteamAPICall_t CreateItem(AppId_t app, EWorkshopFileType type) = 0;
  virtual UGCUpdateHandle_t StartItemUpdate(AppId_t app, PublishedFileId_t item) = 0;
  virtual bool SetItemTitle(UGCUpdateHandle_t update, const std::string& title) = 0;
  virtual bool SetItemDescription(UGCUpdateHandle_t update, const std::string& description) = 0;
  virtual bool SetItemPreview(UGCUpdateHandle_t update, const std::string& previewFile) = 0;
  virtual bool SetItemContent(UGCUpdateHandle_t update, const std::string& contentFolder) = 0;
  virtual SteamAPICall_t SubmitItemUpdate(UGCUpdateHandle_t update, const std::string& changeNote) = 0;
};

// The client's overlay.
class ISteamFriends {
 public:
  virtual ~ISteamFriends() = default;
  virtual void ActivateGameOverlayToWebPage(const std::string& url) = 0;
};

// With no client: no subscribed items, nothing downloads, no call starts.
ISteamUGC* SteamUGC();
// With no client: the overlay never opens.
ISteamFriends* SteamFriends();

}  // namespace steam
