#pragma once

#include <string>

#include "app/balance/BalanceReport.h"

namespace railguard {

// The balance report as one self-contained page: inline style and SVG charts, no scripts.
std::string BalanceHtml(const BalanceFigures& figures);

}  // namespace railguard
