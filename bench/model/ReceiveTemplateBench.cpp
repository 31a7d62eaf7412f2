// The receive template (128 x 256 step names) is prepared once per library
// load and copied into every device slot before the device library fills it.
#include <benchmark/benchmark.h>

#include "FakeMainForm.h"
#include "model/DeviceList.h"
#include "model/Globals.h"

namespace {

void BM_PrepareTemplateAndPresetDevices(benchmark::State& state) {
    const auto devices = static_cast<std::int16_t>(state.range(0));
    model::testing::FakeMainForm form;
    form.talvek = false;
    for (auto _ : state) {
        model::ResetDeviceList();
        model::InitDeviceForLoadData();
        model::ResizeDeviceList(static_cast<std::int16_t>(devices - 1));
        for (std::int16_t i = 0; i < devices; ++i) model::StoreLoadedDevice(i);
        // The first write to a copy's step list pays for its own body.
        model::gDevices[devices - 1].Params[0].Steps.Items[0].Name = u"touched";
    }
    model::gDevices.Erase();
    model::gBlankDevice = model::DeviceRecord{};
}
BENCHMARK(BM_PrepareTemplateAndPresetDevices)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
