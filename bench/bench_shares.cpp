// dosattrib on a share of a Samba server of its own on the loopback interface
// (tools/smbd-session.sh), run as a process as a script runs it, beside smbclient doing the
// same work: the listing of a folder of 10,000 entries beside smbclient's "ls" of the whole
// folder (the server's own floor) and beside "allinfo" asked for each entry one by one in
// one smbclient session; "+h" over 1,000 files beside a loop of one "setmode FILE +h"
// smbclient run per file, as a script without dosattrib does it. The listing also reports
// the SMB requests the server counted per listed entry (smbstatus --profile).
#include "bench/RatioReporter.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SambaSession.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

constexpr int listCount = 10000;
constexpr int hideCount = 1000;
// The baselines that start one smbclient per entry are measured on a sample of the
// entries and stand for all of them.
constexpr int setmodeSample = 50;

std::unique_ptr<SambaSession> session;

ProgramResult Smbclient(const std::vector<std::string>& extra)
{
    std::vector<std::string> arguments { "-s", session->ClientConfiguration(), "//127.0.0.1/plain", "-A",
        session->AuthenticationFile() };
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunProgram("/usr/bin/smbclient", arguments, "/");
}

// The SMB2 requests the server has answered so far, all kinds together.
long ServerRequests()
{
    std::string command = "smbstatus -s '" + session->Folder() + "/smb.conf' --profile 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    long total = 0;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        std::size_t colon = text.find(':');
        if (text.starts_with("smb2_") && colon != std::string::npos && text.substr(0, colon).ends_with("_count"))
            total += std::atol(text.c_str() + colon + 1);
    }
    pclose(pipe);
    return total;
}

void BM_DosattribList(benchmark::State& state)
{
    long requests = 0;
    for (auto _ : state) {
        long before = ServerRequests();
        ProgramResult result = RunProgram(DOSATTRIB_PROGRAM, { "--recursive", "//127.0.0.1/plain/list" }, "/");
        requests = ServerRequests() - before;
        if (result.status != 0) {
            state.SkipWithError(("dosattrib failed: " + result.err).c_str());
            break;
        }
    }
    // The counting itself asks the server nothing over SMB.
    state.counters["requests_per_entry"] = static_cast<double>(requests) / listCount;
    state.SetItemsProcessed(state.iterations() * listCount);
}
BENCHMARK(BM_DosattribList)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_SmbclientLs(benchmark::State& state)
{
    for (auto _ : state) {
        ProgramResult result = Smbclient({ "-c", "ls list/*" });
        if (result.status != 0) {
            state.SkipWithError(("smbclient failed: " + result.err).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * listCount);
}
BENCHMARK(BM_SmbclientLs)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// One smbclient session, its commands on standard input: "allinfo" for every entry.
void BM_SmbclientAllinfoEach(benchmark::State& state)
{
    std::string commands = session->Folder() + "/allinfo-commands";
    {
        std::ofstream out(commands);
        for (int i = 0; i < listCount; ++i)
            out << Format("allinfo list/entry-%05d\n", i);
    }
    for (auto _ : state) {
        std::string command = "smbclient -s '" + session->ClientConfiguration() + "' //127.0.0.1/plain -A '"
            + session->AuthenticationFile() + "' <'" + commands + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("smbclient failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * listCount);
}
BENCHMARK(BM_SmbclientAllinfoEach)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Every pass changes every file: it alternates between hiding and showing them.
void BM_DosattribHide(benchmark::State& state)
{
    int pass = 0;
    for (auto _ : state) {
        ProgramResult result
            = RunProgram(DOSATTRIB_PROGRAM, { (pass++ & 1) ? "-h" : "+h", "--recursive", "//127.0.0.1/plain/hide" }, "/");
        if (result.status != 0) {
            state.SkipWithError(("dosattrib failed: " + result.err).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * hideCount);
}
BENCHMARK(BM_DosattribHide)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_SmbclientSetmodeLoop(benchmark::State& state)
{
    int pass = 0;
    for (auto _ : state) {
        const char* sign = (pass++ & 1) ? "-h" : "+h";
        for (int i = 0; i < setmodeSample; ++i) {
            ProgramResult result = Smbclient({ "-c", Format("setmode hide/file-%04d %s", i, sign) });
            if (result.status != 0) {
                state.SkipWithError(("smbclient failed: " + result.err).c_str());
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * setmodeSample);
}
BENCHMARK(BM_SmbclientSetmodeLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TempFolder base;
    std::string folder = base.PathOf("session");
    if (!SambaSession::Start(folder)) {
        std::fprintf(stderr, "the Samba server did not start\n");
        return 1;
    }
    session = std::make_unique<SambaSession>(folder);
    if (!session->SkipReason().empty() || !session->Join()) {
        std::fprintf(stderr, "no figures on a share: %s\n", session->SkipReason().c_str());
        SambaSession::Stop(folder);
        return 0;
    }
    setenv("HOME", session->Home().c_str(), 1);
    std::string list = session->ShareFolder("plain") + "/list";
    std::string hide = session->ShareFolder("plain") + "/hide";
    mkdir(list.c_str(), 0777);
    mkdir(hide.c_str(), 0777);
    for (int i = 0; i < listCount; ++i) {
        std::string path = list + Format("/entry-%05d", i);
        TempFolder::Touch(path, 0666);
        const char* word = i % 7 == 0 ? "0x22" : "0x20";
        setxattr(path.c_str(), "user.DOSATTRIB", word, 4, 0);
    }
    for (int i = 0; i < hideCount; ++i)
        TempFolder::Touch(hide + Format("/file-%04d", i), 0666);
    RatioReporter::RunSpecified({
        { "BM_DosattribList", "BM_SmbclientLs" },
        { "BM_DosattribList", "BM_SmbclientAllinfoEach" },
        { "BM_DosattribHide", "BM_SmbclientSetmodeLoop", static_cast<double>(hideCount) / setmodeSample },
    });
    session.reset();
    SambaSession::Stop(folder);
    return 0;
}
