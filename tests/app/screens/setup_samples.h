// Setups as files, and the windows that open from them.
#pragma once

#include "app/screens/setup/setup_file.h"
#include "app/windows/window_table.h"
#include "tests/basics.h"
#include "tools/simulator/setups.h"

#include <string>

inline simulator::Setup SetupNamed(const std::string& model, const std::string& name)
{
    return simulator::makeSetup(simulator::findModel(model), name, {});
}

/// The contents of a file. Its name is the text that the window shows.
inline std::string SetupFileOf(const std::string& model, int memory, const std::string& name)
{
    platform::ByteWriter file;
    const auto counted = [&](const std::string& bytes) { file.u16(std::ssize(bytes)).text(bytes); };
    file.text("SET_").f64(1);
    counted("BRASK " + model + ";V07.04");
    file.zeros(4).u16(memory);
    counted(simulator::encodeSetup(SetupNamed(model, "Stored")));
    counted(name);
    return std::string(platform::asText(file.bytes()));
}

/// 0 on failure.
inline int OpenSetupFile(const std::string& contents)
{
    const ScratchFolder folder;
    WriteFile(folder / "a.set", contents);
    return SuRdFile(folder / "a.set") ? LastCreatedWindow : 0;
}

inline int OpenSetup(const std::string& model, int memory = 0, const std::string& name = "")
{
    return OpenSetupFile(SetupFileOf(model, memory, name));
}
