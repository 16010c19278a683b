/*
 * Implements the Workshop and overlay interfaces in one object, so a test can give the same fake
 * to the code that publishes items and to the code that opens web pages, then read its public
 * fields to check what was asked. CreateItem and SubmitItemUpdate each take a fresh call handle
 * from one shared counter and keep it. The matching Answer method queues its result against the
 * handle last kept, so a test answers only after the code under test has started that call.
 */
#pragma once
// A Steam client's Workshop and overlay for tests: subscribed items with
// their states, what was asked for, and the answers to creations and
// uploads, queued when the test says so and delivered by the next
// SteamAPI_RunCallbacks as a client would.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/steam/SteamAPI.h"

class FakeWorkshop : public steam::ISteamUGC, public steam::ISteamFriends {
 public:
  // ---- ISteamUGC ----
  std::uint32_t GetNumSubscribedItems() override {
    ++countAsked;
    return static_cast<std::uint32_t>(subscribed.size());
  }
  std::uint32_t GetSubscribedItems(steam::PublishedFileId_t* items, std::uint32_t maxEntries) override {
    std::uint32_t n = 0;
    // Copies at most maxEntries ids, in subscription order. For example, with three subscribed and
    // maxEntries 2, it fills items[0] and items[1] and returns 2.
    for (; n < maxEntries && n < subscribed.size(); ++n) items[n] = subscribed[n];
    return n;
  }
  bool DownloadItem(steam::PublishedFileId_t item, bool /*highPriority*/) override {
    // The id is recorded even when the download is refused, so a test sees every attempt.
    downloads.push_back(item);
    return !refuseDownloads;
  }
  std::uint32_t GetItemState(steam::PublishedFileId_t item) override {
    ++stateQueries;
    const auto found = states.find(item);
    // An item with no entry in states reports 0, meaning no state flags are set.
    return found == states.end() ? 0 : found->second;
  }
  steam::SteamAPICall_t CreateItem(steam::AppId_t /*app*/, steam::EWorkshopFileType /*type*/) override {
    ++createCalls;
    // A second CreateItem before AnswerCreate replaces the kept handle, so the answer goes to the
    // newer call.
    return createCall = NextCall();
  }
  steam::UGCUpdateHandle_t StartItemUpdate(steam::AppId_t /*app*/, steam::PublishedFileId_t item) override {
    updatedItem = item;
    // The handle is always 77 whatever the item; the setters below ignore it and keep only the
    // last value given.
    return 77;
  }
  bool SetItemTitle(steam::UGCUpdateHandle_t /*update*/, const std::string& text) override {
    title = text;
    return true;
  }
  bool SetItemDescription(steam::UGCUpdateHandle_t /*update*/, const std::string& text) override {
    description = text;
    return true;
  }
  bool SetItemPreview(steam::UGCUpdateHandle_t /*update*/, const std::string& file) override {
    preview = file;
    return true;
  }
  bool SetItemContent(steam::UGCUpdateHandle_t /*update*/, const std::string& folder) override {
    content = folder;
    return true;
  }
  steam::SteamAPICall_t SubmitItemUpdate(steam::UGCUpdateHandle_t /*update*/, const std::string& /*note*/) override {
    ++submitCalls;
    return submitCall = NextCall();
  }

  // ---- ISteamFriends ----
  void ActivateGameOverlayToWebPage(const std::string& url) override { overlayPages.push_back(url); }

  // ---- The answers ----
  void AnswerCreate(steam::EResult code, steam::PublishedFileId_t item, bool legal = false, bool ioFailure = false) {
    steam::CreateItemResult_t result;
    result.m_eResult = code;
    result.m_nPublishedFileId = item;
    result.m_bUserNeedsToAcceptWorkshopLegalAgreement = legal;
    // If no CreateItem came before this, createCall is still 0 and the result is queued against
    // handle 0.
    steam::QueueCallResult(createCall, result, ioFailure);
  }
  void AnswerSubmit(steam::EResult code, steam::PublishedFileId_t item, bool legal = false, bool ioFailure = false) {
    steam::SubmitItemUpdateResult_t result;
    result.m_eResult = code;
    result.m_nPublishedFileId = item;
    result.m_bUserNeedsToAcceptWorkshopLegalAgreement = legal;
    steam::QueueCallResult(submitCall, result, ioFailure);
  }

  std::vector<steam::PublishedFileId_t> subscribed;
  std::map<steam::PublishedFileId_t, std::uint32_t> states;
  bool refuseDownloads = false;
  int countAsked = 0;
  int stateQueries = 0;
  std::vector<steam::PublishedFileId_t> downloads;
  int createCalls = 0;
  int submitCalls = 0;
  steam::SteamAPICall_t createCall = 0;
  steam::SteamAPICall_t submitCall = 0;
  steam::PublishedFileId_t updatedItem = 0;
  std::string title, description, preview, content;
  std::vector<std::string> overlayPages;

 private:
  // Handles start at 1001, so no call ever gets 0, and create and submit calls never share one.
  steam::SteamAPICall_t NextCall() { return ++m_lastCall; }
  steam::SteamAPICall_t m_lastCall = 1000;
};
