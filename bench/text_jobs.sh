#!/usr/bin/env bash
# Dot-matrix text jobs, whole process: runs bench_text_jobs (the executable started per job on a
# company database) and checks its figures:
# - a 50-line distribution document, a 50-line purchase, a 50-line credit note, a 200-entry
#   party passbook and a 50-line replace-out, sale order and hold within 3x of the sqlite3 shell
#   running the statements the job ran on the same database;
# - a 1,000-line document (distribution, purchase, credit note, replace-out, sale order, hold), a
#   2,000-entry passbook and a 100-document batch grow linearly: time per line, entry and
#   document within 1.2x of the 50-line, 200-entry and 10-document figures;
# - peak resident set of a job under 20 MB, and Qt never loaded on the text path.
# Usage: bench/text_jobs.sh [build folder]   (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
[ -x /usr/bin/time ] || { sudo -n true 2>/dev/null && sudo apt-get install -y time >/dev/null || apt-get install -y time >/dev/null; } || true
command -v sqlite3 >/dev/null || { sudo -n true 2>/dev/null && sudo apt-get install -y sqlite3 >/dev/null || apt-get install -y sqlite3 >/dev/null; }
cmake --build "$build" --target quzprtwn quzprtwn_windows bench_text_jobs >/dev/null 2>&1

results=$(mktemp)
trap 'rm -f "$results"' EXIT
"$build/bench_text_jobs" --benchmark_format=csv 2>/dev/null > "$results"
echo "== bench_text_jobs (real time per run, ms)"
grep -E '^"' "$results" | awk -F, '{gsub(/"/, "", $1); printf "  %-48s %10.1f\n", $1, $3}'

# name,iterations,real_time,cpu_time,time_unit,...,"peak_rss_kb","per_unit","qt_libraries"
ms() { grep -F "\"$1" "$results" | head -1 | awk -F, '{print $3}'; }
counter() {  # counter-name benchmark-name
  awk -F, -v c="$1" -v n="$2" '/^name,/{for(i=1;i<=NF;i++){h=$i; gsub(/"/,"",h); if(h==c) k=i}; next}
    index($0, n){print $k+0; exit}' "$results"
}
job50=$(ms "BM_TextJob/lines/50/"); job1000=$(ms "BM_TextJob/lines/1000/")
batch10=$(ms "BM_TextJob/batch/10/"); batch100=$(ms "BM_TextJob/batch/100/")
shell50=$(ms "sqlite3_shell/50")
purchase50=$(ms "BM_TextJob/purchase/50/"); purchase1000=$(ms "BM_TextJob/purchase/1000/")
shellPurchase50=$(ms "sqlite3_shell_purchase/50")
credit50=$(ms "BM_TextJob/credit/50/"); credit1000=$(ms "BM_TextJob/credit/1000/")
shellCredit50=$(ms "sqlite3_shell_credit/50")
passbook200=$(ms "BM_TextJob/passbook/200/"); passbook2000=$(ms "BM_TextJob/passbook/2000/")
shellPassbook200=$(ms "sqlite3_shell_passbook/200")
status=0
check() {  # label value limit
  if awk -v v="$2" -v l="$3" 'BEGIN{exit !(v <= l)}'; then echo "  ok   $1: $2 (at most $3)";
  else echo "  FAIL $1: $2 (at most $3)"; status=1; fi
}
echo "== checks"
check "50-line job / sqlite3 shell on its statements" "$(awk -v a="$job50" -v b="$shell50" 'BEGIN{printf "%.2f", a/b}')" 3
check "time per line, 1000 lines / 50 lines" "$(awk -v a="$job1000" -v b="$job50" 'BEGIN{printf "%.2f", (a/1000)/(b/50)}')" 1.2
check "time per document, 100 documents / 10" "$(awk -v a="$batch100" -v b="$batch10" 'BEGIN{printf "%.2f", (a/100)/(b/10)}')" 1.2
check "50-line purchase job / sqlite3 shell on its statements" "$(awk -v a="$purchase50" -v b="$shellPurchase50" 'BEGIN{printf "%.2f", a/b}')" 3
check "time per line, 1000-line purchase / 50-line purchase" "$(awk -v a="$purchase1000" -v b="$purchase50" 'BEGIN{printf "%.2f", (a/1000)/(b/50)}')" 1.2
check "50-line credit note job / sqlite3 shell on its statements" "$(awk -v a="$credit50" -v b="$shellCredit50" 'BEGIN{printf "%.2f", a/b}')" 3
check "time per line, 1000-line credit note / 50-line credit note" "$(awk -v a="$credit1000" -v b="$credit50" 'BEGIN{printf "%.2f", (a/1000)/(b/50)}')" 1.2
check "200-entry passbook job / sqlite3 shell on its statements" "$(awk -v a="$passbook200" -v b="$shellPassbook200" 'BEGIN{printf "%.2f", a/b}')" 3
check "time per entry, 2000-entry passbook / 200-entry passbook" "$(awk -v a="$passbook2000" -v b="$passbook200" 'BEGIN{printf "%.2f", (a/2000)/(b/200)}')" 1.2
for k in replaceout order hold; do
  k50=$(ms "BM_TextJob/$k/50/"); k1000=$(ms "BM_TextJob/$k/1000/"); shellK50=$(ms "sqlite3_shell_$k/50")
  check "50-line $k job / sqlite3 shell on its statements" "$(awk -v a="$k50" -v b="$shellK50" 'BEGIN{printf "%.2f", a/b}')" 3
  check "time per line, 1000-line $k / 50-line $k" "$(awk -v a="$k1000" -v b="$k50" 'BEGIN{printf "%.2f", (a/1000)/(b/50)}')" 1.2
done
for n in "lines/50/" "lines/1000/" "batch/100/" "purchase/50/" "purchase/1000/" "credit/50/" "credit/1000/" "passbook/200/" "passbook/2000/" \
         "replaceout/50/" "replaceout/1000/" "order/50/" "order/1000/" "hold/50/" "hold/1000/"; do
  check "peak resident set of BM_TextJob/$n (kB)" "$(counter peak_rss_kb "BM_TextJob/$n")" 20480
  check "Qt libraries loaded by BM_TextJob/$n" "$(counter qt_libraries "BM_TextJob/$n")" 0
done
qt=$(ldd "$build/quzprtwn" | grep -ci 'libQt' || true)
check "Qt libraries the executable links" "$qt" 0
exit $status
