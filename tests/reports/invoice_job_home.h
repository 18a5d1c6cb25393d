// A program folder for whole sale invoice jobs and the executable started on it: shared by the
// sale invoice report tests and the sale invoice benchmark.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace qz::test {

// The sale invoice and transfer-out layouts in the home's "reports" folder and the local
// database beside them, naming that folder.
inline void InstallInvoiceLayouts(const TempHome& home) {
  std::filesystem::create_directories(home.file("reports"));
  for (const char* f : {"VY_SaleInvoicePreview.rpt", "VY_SaleInvoicePreview_QUZR.rpt",
                        "TransferOutPreview_QUZR.rpt"})
    std::filesystem::copy_file(SourcePath(std::string("layouts/") + f),
                               home.file("reports/") + f);
  MakeLocalDb(home.path(), home.file("reports") + "/");
}

// The "QUZR" sector on the demo company: the sale invoice record naming the sector's layout, a
// transfer-out record and the transfer-out T-1 to Kaveri Chemists: 2 Hand Sanitizer 500ml x
// 250.00 = 500.00 at IGST 18 % (90.00), 590.00.
inline constexpr const char* kQuzrSector =
    "update company set sectorid=5;"
    "update distributionparameter set headline10='VY_SaleInvoicePreview_QUZR.rpt' "
    "where recordname='SALE INVOICE';"
    "insert into distributionparameter(recordname,headline10,remarksstyle) values "
    "('TRANSFER OUT','TransferOutPreview_QUZR.rpt',3301);"
    "insert into transferout(invno,pcode,invdate,type,printcopy,total,prodwisetax,gross) "
    "values ('T-1',102,'2026-12-11','TOUT',0,500,90,590);"
    "insert into transferoutdetail(invno,recpos,productPos,pno1,batchno,quantity,rate,amount,"
    "taxper) values ('T-1',1,1,4,'HSN2609',2,250,500,'IGST 18%');";

// The demo company in `db` and the invoice layouts (InstallInvoiceLayouts).
inline void PrepareInvoiceHome(const TempHome& home, CompanyDb& db) {
  db.exec(ReadFile(SourcePath("demo/demo.sql")));
  InstallInvoiceLayouts(home);
}

// Runs the executable in `home` on one job (the items joined by "|QUZ|"), unattended and
// off-screen (and printing to the print system of CUPS_SERVER, when the test sets it), with
// `extraEnv` added to its environment, in the folder `current` (default: the
// home). Returns its exit status; minus the signal when one ended it; -1 when it could not be
// started. `executable` names another copy of the executable than the build folder's.
inline int RunInvoiceJob(const std::string& home, const std::vector<std::string>& items,
                         const std::vector<std::string>& extraEnv = {},
                         const std::string& current = "", const std::string& executable = "") {
  std::string job;
  for (size_t i = 0; i < items.size(); ++i) job += (i ? "|QUZ|" : "") + items[i];
  std::string exe = executable.empty() ? std::string(QZ_BINARY_DIR) + "/quzprtwn" : executable;
  std::vector<std::string> env = {"QUZPRTWN_HOME=" + home, "QUZPRTWN_UNATTENDED=1",
                                  "QT_QPA_PLATFORM=offscreen"};
  // The print system the test points at (support/print_system.h), unless the job names another.
  const bool ownServer = std::any_of(extraEnv.begin(), extraEnv.end(), [](const std::string& e) {
    return e.starts_with("CUPS_SERVER=");
  });
  if (const char* server = std::getenv("CUPS_SERVER"); server && !ownServer)
    env.push_back(std::string("CUPS_SERVER=") + server);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> argv = {exe.data(), job.data(), nullptr}, envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, current.empty() ? home.c_str() : current.c_str());
  pid_t pid = 0;
  int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace qz::test
