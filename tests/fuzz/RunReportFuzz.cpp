// A balance worker's run report from outside. Whatever it holds, it is refused
// with a reason or read, and the figures and the page are made from it.
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/balance/BalanceHtml.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/RunReport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto report = railguard::ParseRunReport(std::string_view(reinterpret_cast<const char*>(data), size), why);
    if (!report) {
        if (why.empty()) std::abort();
        return 0;
    }
    const railguard::BalanceFigures figures = railguard::SummarizeRuns({*report, *report}, "fuzz", 1);
    if (figures.runs != 2) std::abort();
    const std::string page = railguard::BalanceHtml(figures);
    if (page.find("</html>") == std::string::npos) std::abort();
    (void)railguard::BalanceJson(figures).dump();
    return 0;
}
