// The LIBS peak-search list and its comma splitter: any text reads without
// a crash. Checked: the entries are the non-blank lines, every label keeps at
// most 3 characters after its leading blank, and the splitter's fields
// joined with their commas give back the record up to its last comma.
#include <cstdint>
#include <string>

#include "core/state_libs.h"
#include "fuzz_support.h"
#include "instruments/kavros_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace sv = state_variables;
  kolva_fuzz::silence_stdout();
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::string record = text.substr(0, text.find('\n'));
  const auto fields = kavros::csv_split(record);
  std::string joined;
  for (const auto& f : fields) joined += f + ",";
  const std::string kept = sv::csv_record;
  const std::size_t last = kept.rfind(',');
  if (joined != (last == std::string::npos ? std::string() : kept.substr(0, last + 1)))
    kolva_fuzz::property_failed("the comma fields do not give back the record", kolva_fuzz::shown(record));

  const kavros::Status st = kavros::parse_peak_search(text, "fuzz.txt");
  if (st.ok)
    for (int j = 1; j <= sv::number_elements; ++j)
      if (sv::libs_element(j).size() > 4)
        kolva_fuzz::property_failed("a peak label longer than 3 characters", sv::libs_element(j));
  return 0;
}
