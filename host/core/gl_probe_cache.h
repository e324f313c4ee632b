#pragma once
// The OpenGL probe's answer kept between runs. Making a context loads the whole driver
// (Mesa's llvmpipe pulls in LLVM), which the start of a run can do without when the
// machine's OpenGL stack has not changed since the last probe. The platform gathers
// facts that change whenever the stack does (the driver files' identity, the render
// devices, the environment the loader reads); the answer is reused only while those
// facts are the same, and only from a record that reads back whole.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render_mode.h"

namespace quarvo::render {

// One fact of the OpenGL stack: a name (a file, a device, a variable) and what it is now.
using StackFact = std::pair<std::string, std::string>;

// The record kept for the facts and the probe's answer.
std::string encode_probe_record(const std::vector<StackFact>& facts, const GlProbe& probe);

// The kept answer when the record is whole, well-formed and made for exactly these facts.
std::optional<GlProbe> decode_probe_record(std::string_view record, const std::vector<StackFact>& facts);

struct CachedProbe {
  GlProbe probe;
  bool reused = false;  // the answer came from the record, the driver was not touched
};

// Reuses the record when it fits the facts; otherwise probes and hands a new record to
// `keep`. Only a probe that found a driver is kept: a failure may be passing (a display
// not yet up) and is cheap to repeat. `keep` failing is the caller's business, not an error.
CachedProbe probe_with_record(const std::vector<StackFact>& facts, const std::optional<std::string>& record,
                              const std::function<GlProbe()>& probe, const std::function<void(const std::string&)>& keep);

}  // namespace quarvo::render
