// The frames window's text of a pass summary: one figure a line, and each
// quantity's range on the line its row of the field table names; times in
// ISO 8601 UTC, numbers with "." whatever the locale.
#ifndef TAVRIK_UI_PASS_SUMMARY_TEXT_H_
#define TAVRIK_UI_PASS_SUMMARY_TEXT_H_

#include <QString>

#include "decoder/frames/pass_summary.h"

// At most kGapsListed gaps, and as many frames of clock jumps, are listed
// one by one.
inline constexpr int kGapsListed = 10;

QString PassSummaryText(const tavrik::PassSummary& summary);

#endif  // TAVRIK_UI_PASS_SUMMARY_TEXT_H_
