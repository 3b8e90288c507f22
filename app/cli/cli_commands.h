// The subcommands; each gets argv and the index of its first argument.
#pragma once

int RunExportCommand(int argc, char** argv, int first);
int RunInfoCommand(int argc, char** argv, int first);
int RunUpgradeCommand(int argc, char** argv, int first);
