// Recording meter readings over time.
#pragma once

/// The user command: asks for the readings and records them with the stored settings of meter transfers.
void MtRecordCmd();
