// The money text runs for every amount a panel, tooltip or statement shows,
// thousands of times at a month end.
#include <benchmark/benchmark.h>

#include <fstream>
#include <vector>

#include "bench/core_bench_support.h"
#include "core/MoneyText.h"
#include "core/VersionFiles.h"
#include "world/GameData.h"

namespace {

std::vector<long long> Amounts() {
  std::vector<long long> amounts;
  long long value = 7;
  for (int i = 0; i < 256; ++i) {
    amounts.push_back(i % 3 == 0 ? -value : value);
    value = (value * 37 + 11) % 9000000000000LL;
  }
  return amounts;
}

void BM_FormatMoneyText(benchmark::State& state) {
  const bool abbreviate = state.range(0) != 0;
  const std::vector<long long> amounts = Amounts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatMoneyText(amounts[i++ & 255], 2, abbreviate, "$", -1));
  }
}
BENCHMARK(BM_FormatMoneyText)->Arg(0)->Arg(1);

// The game's own money text: conversion by rate and denomination, then format.
void BM_GameDataFormatMoney(benchmark::State& state) {
  EnterCoreBenchFolder();
  GameData data;
  data.m_currencyRate = state.range(0) == 0 ? 1.0 : 10.5;
  const std::vector<long long> amounts = Amounts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(data.FormatMoney(amounts[i++ & 255], true, false));
  }
}
BENCHMARK(BM_GameDataFormatMoney)->Arg(0)->Arg(1);

// Another currency reads its line from "data/currency.txt" on every call.
void BM_FormatMoneyInCurrency(benchmark::State& state) {
  EnterCoreBenchFolder();
  {
    std::ofstream file("data/currency.txt");
    file << "# code, name, symbol, rate, decimals, direction\n";
    const char* codes[] = {"AU", "BR", "CA", "CH", "CN", "EU", "GB", "IN", "JP", "KR", "MX", "SE", "US"};
    for (const char* code : codes) file << code << ",Currency " << code << ",$,1.25,2,-1\n";
  }
  const std::vector<long long> amounts = Amounts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatMoneyInCurrency(amounts[i++ & 255], 1, false, "SE", true));
  }
}
BENCHMARK(BM_FormatMoneyInCurrency);

}  // namespace
