// A driver script from outside, through the script parser.
#include <string_view>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const railguard::Script script =
        railguard::Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.jsonl");
    (void)script;
    return 0;
}
