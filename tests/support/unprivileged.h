// Checks of file permissions that mean something when the tests run as
// root (as CI does): the check runs in a child process that gave up the
// superuser's rights and became "nobody". Run by an ordinary user, the
// child keeps that user, who has no such rights to give up.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

// Runs body in a forked child without privileges and returns what it
// returned, carried back through a pipe. When the child could not drop its
// rights, threw, or died, the result says so instead ("child: ..."), so a
// comparison with the expected text fails with the reason.
std::string RunUnprivileged(const std::function<std::string()>& body);

// A new, empty folder under the temporary folder that the child's user
// owns, named for the caller and the process. The caller removes it.
std::filesystem::path MakeUnprivilegedFolder(const std::string& name);

// Makes the child's user the owner of path and everything below it.
void GiveToUnprivileged(const std::filesystem::path& path);
