#!/usr/bin/env bash
# A sale invoice to PDF against two HTML-to-PDF converters, whole process, in one run.
#
# Makes a company database of its own (the demo company, products with 8-digit HSN codes, one
# 50-line GST invoice), then runs our print job to PDF and both converters (wkhtmltopdf and
# WeasyPrint) on the equivalent HTML invoice, alternating round by round, and prints the medians,
# our ratios to each converter and our peak resident set. Then the same job at 1, 500 and 2,000
# lines and in batches of 10 and 100 ten-line invoices (time per line and per invoice, peak
# resident set), and the 50-line job while another process writes heavily to the same disk (wall
# time against CPU time). The machine's load is printed with the figures.
#
# Usage: bench/pdf_vs_html.sh [build folder]        (default: build)
# Environment: ROUNDS (alternating rounds of the comparison, default 15), RUNS (runs of each
# other measurement, default 7), BUILD=0 (time the build folder as it is), PDF_VS_HTML_INVOICE (the HTML invoice; default
# ../shared/bench/invoice50.html beside the checkout, else one written from the 50-line invoice).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" 2>/dev/null && pwd || echo "${1:-$top/build}")
rounds=${ROUNDS:-15}
runs=${RUNS:-7}

# ---- tools ---------------------------------------------------------------------------------------
need=()
for p in wkhtmltopdf:wkhtmltopdf weasyprint:weasyprint hyperfine:hyperfine sqlite3:sqlite3 \
         python3:python3 /usr/bin/time:time pdfinfo:poppler-utils; do
  command -v "${p%%:*}" >/dev/null 2>&1 || need+=("${p##*:}")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
if [ "${BUILD:-1}" != 0 ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  log=$(mktemp)
  if ! cmake --build "$build" --target quzprtwn quzprtwn_windows quzprtwn_desktop >"$log" 2>&1; then
    grep -E "error|FAILED" "$log" | head -20; rm -f "$log"; echo "The build failed."; exit 1
  fi
  rm -f "$log"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pdf_vs_html.XXXXXX")
writer=""
cleanup() {
  [ -n "$writer" ] && kill "$writer" 2>/dev/null && wait "$writer" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
home=$work/home
mkdir -p "$home/reports"
cp "$top"/layouts/*.rpt "$home/reports/"
sqlite3 "$home/local.accdb" < "$top/db/local.sql"
sqlite3 "$home/local.accdb" "insert into LocalInfo(FilePath) values ('$home/reports/')"

# ---- company databases: NAME INVOICES LINES --------------------------------------------------------
# Invoices A1..An to a customer of the same state (CGST and SGST at 9% each), lines of products
# 1001.. with their own HSN code and batch; sale.total is the goods total, sale.gross the party
# amount, as the schema means them.
company() {
  local db=$home/$1.db invoices=$2 lines=$3
  { cat "$top/db/schema.sql" "$top/demo/demo.sql"; cat <<SQL
BEGIN;
INSERT INTO taxplan(taxname,orderby,percent,account,taxplanaccount,taxonrate,taxonfree,calculateon,taxsur,afterbefore,printname)
VALUES ('GST 18%',1,9,201,201,1,0,2,0,1,'CGST 9%'),('GST 18%',2,9,202,202,1,0,2,0,1,'SGST 9%');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < $lines)
INSERT INTO product(pno1,pname,pno,ProductPrintName,prodpack,company,groupname,noofcase,pack1,packing)
SELECT 1000+i, printf('PRODUCT NAME %03d 10x10 TAB', i), printf('P%04d', i), printf('PRODUCT NAME %03d 10x10 TAB', i),
       printf('3004%04d', i), 301, 'TABLETS', 50, 10, 'STRIP' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < $lines)
INSERT INTO stock(pno1,batchno,mrp,quantity,traderate,purchaserate,netrate,mfgdate,expdate)
SELECT 1000+i, printf('B%04d', i), round(10.5*i*1.4, 2), 1000, 10.5*i, 9.5*i, 10.5*i, '2026-01-01', '2028-12-31' FROM n;
WITH RECURSIVE v(k) AS (SELECT 1 UNION ALL SELECT k+1 FROM v WHERE k < $invoices)
INSERT INTO sale(invno,pcode,invdate,type,printcopy,transport,STATECODE,PLACEOFSUPPLY,invtime,duedate)
SELECT 'A' || k, 101, '2026-12-12', 'SALE', 0, 'By hand', '27', 'Maharashtra', '2026-12-12 10:00:00', '2027-01-11' FROM v;
WITH RECURSIVE v(k) AS (SELECT 1 UNION ALL SELECT k+1 FROM v WHERE k < $invoices),
     n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < $lines),
     l(k, i, q, r) AS (SELECT k, i, (i % 7) + 1, round(10.5 * i, 2) FROM v, n)
INSERT INTO saledetail(invno,recpos,productPos,pno1,batchno,quantity,freequantity,rate,mrp,amount,discount,discountper,taxper,tax,netamount,expdate)
SELECT 'A' || k, i, i, 1000+i, printf('B%04d', i), q, 1, r, round(r*1.4, 2), round(q*r, 2), round(q*r*0.02, 2), 2, 'GST 18%',
       round((round(q*r, 2) - round(q*r*0.02, 2)) * 0.18, 2),
       round(q*r, 2) - round(q*r*0.02, 2) + round((round(q*r, 2) - round(q*r*0.02, 2)) * 0.18, 2), '2028-12-31'
FROM l ORDER BY k, i;
UPDATE sale SET
  total = (SELECT sum(amount) FROM saledetail d WHERE d.invno = sale.invno),
  prodwisediscount = (SELECT sum(discount) FROM saledetail d WHERE d.invno = sale.invno),
  prodwisetax = (SELECT sum(tax) FROM saledetail d WHERE d.invno = sale.invno),
  taxes = (SELECT sum(tax) FROM saledetail d WHERE d.invno = sale.invno),
  amount = (SELECT sum(amount - discount) FROM saledetail d WHERE d.invno = sale.invno),
  gross = (SELECT round(sum(netamount), 0) FROM saledetail d WHERE d.invno = sale.invno),
  roundedoff = (SELECT round(sum(netamount), 0) - sum(netamount) FROM saledetail d WHERE d.invno = sale.invno),
  noitem = $lines, paid = 0
WHERE invno LIKE 'A%';
COMMIT;
SQL
  } | sqlite3 "$db"
}
company c1 1 1
company c50 1 50
company c500 1 500
company c2000 1 2000
company b10 10 10
company b100 100 10

html=${PDF_VS_HTML_INVOICE:-$top/../shared/bench/invoice50.html}
if [ ! -f "$html" ]; then
  # The same invoice as HTML, in the form web-based accounting systems print.
  html=$work/invoice50.html
  {
    echo '<!DOCTYPE html><html><head><meta charset="utf-8"><style>'
    echo 'body{font-family:sans-serif;font-size:9pt} table{border-collapse:collapse;width:100%}'
    echo 'td,th{border:1px solid #444;padding:2px} @page{size:A4;margin:10mm} thead{display:table-header-group}'
    echo '</style></head><body><h2>TAX INVOICE</h2>'
    sqlite3 "$home/c50.db" "select '<p>' || name || ', ' || address1 || ', ' || city || ' ' || pincode || ', GSTIN ' || bstno || '</p>' from company;
      select '<p>Bill to: ' || p.pname || ', GSTIN ' || p.bstno || ', Invoice ' || s.invno || ' dated ' || strftime('%d/%m/%Y', s.invdate) || '</p>' from sale s join party p on p.pcode = s.pcode where s.invno = 'A1';"
    echo '<table><thead><tr><th>#</th><th>Product</th><th>HSN</th><th>Batch</th><th>Qty</th><th>Free</th><th>Rate</th><th>Disc%</th><th>Taxable</th><th>CGST%</th><th>CGST</th><th>SGST%</th><th>SGST</th><th>Total</th></tr></thead><tbody>'
    sqlite3 "$home/c50.db" "select printf('<tr><td>%d</td><td>%s</td><td>%s</td><td>%s</td><td>%d</td><td>%d</td><td>%.2f</td><td>%.2f</td><td>%.2f</td><td>9%%</td><td>%.2f</td><td>9%%</td><td>%.2f</td><td>%.2f</td></tr>',
      d.recpos, p.pname, p.prodpack, d.batchno, d.quantity, d.freequantity, d.rate, d.discountper, d.amount - d.discount,
      d.tax / 2, d.tax / 2, d.netamount) from saledetail d join product p on p.pno1 = d.pno1 where d.invno = 'A1' order by d.recpos;"
    echo '</tbody></table><p>Amount in words as printed on the invoice.</p></body></html>'
  } > "$html"
fi

export QUZPRTWN_HOME=$home QUZPRTWN_UNATTENDED=1 QT_QPA_PLATFORM=offscreen
cd "$home"
job() {  # DATABASE NUMBERS: the command line of our job, as hyperfine takes it
  echo "'$build/quzprtwn' 'PRINT|QUZ|SALE INVOICE|QUZ|$2|QUZ|0|QUZ||QUZ|1|QUZ|PDF|QUZ||QUZ||QUZ|ADMIN|QUZ|Data Source=$home/$1.db|QUZ||QUZ||QUZ|0'"
}
numbers() { local s="" k; for ((k = 1; k <= $1; ++k)); do s+="${s:+,}A$k"; done; echo "$s"; }
ours50=$(job c50 A1)
wk="wkhtmltopdf -q '$html' '$work/wk.pdf'"
wp="weasyprint '$html' '$work/wp.pdf'"

# Every job must make its PDF before anything is timed.
for c in "c1 A1" "c50 A1" "c500 A1" "c2000 A1" "b10 $(numbers 10)" "b100 $(numbers 100)"; do
  set -- $c
  rm -f SALE_*.pdf
  eval "$(job "$1" "$2")" >/dev/null 2>&1 || true
  ls SALE_*.pdf >/dev/null 2>&1 || { echo "The job on $1 made no PDF; trace:"; tail -5 quzprtwn_trace.txt | cut -c1-300; exit 1; }
done
eval "$wk" >/dev/null 2>&1; eval "$wp" >/dev/null 2>&1
[ -s "$work/wk.pdf" ] && [ -s "$work/wp.pdf" ] || { echo "A converter made no PDF"; exit 1; }

# ---- hyperfine results: FILE... -> name median_wall_s mean_cpu_s (one line per command) --------
summary() {
  python3 - "$@" <<'PY'
import json, statistics, sys
times, cpu = {}, {}
for f in sys.argv[1:]:
    for r in json.load(open(f))["results"]:
        times.setdefault(r["command"], []).extend(r["times"])
        cpu.setdefault(r["command"], []).append(r["user"] + r["system"])
for name in times:
    print(name, statistics.median(times[name]), statistics.mean(cpu[name]))
PY
}
peak_kb() {  # COMMAND: the largest peak resident set of three runs
  local m=0 k
  for _ in 1 2 3; do
    k=$(eval "/usr/bin/time -f %M $1" 2>&1 >/dev/null | tail -1)
    [ "$k" -gt "$m" ] && m=$k
  done
  echo "$m"
}
load() { cut -d' ' -f1-3 /proc/loadavg; }
status=0
check() {  # label value limit
  if awk -v v="$2" -v l="$3" 'BEGIN{exit !(v <= l)}'; then echo "  ok    $1: $2 (at most $3)";
  else echo "  MISS  $1: $2 (at most $3)"; status=1; fi
}

echo "== Machine: $(nproc) CPUs, load $(load) at the start"

# ---- 1. the 50-line invoice against the converters, alternating --------------------------------
files=()
for ((r = 1; r <= rounds; ++r)); do
  hyperfine -N --runs 1 --style none --export-json "$work/round$r.json" \
    -n ours "$ours50" -n wkhtmltopdf "$wk" -n weasyprint "$wp" >/dev/null 2>&1
  files+=("$work/round$r.json")
done
read -r _ ours ourscpu < <(summary "${files[@]}" | grep '^ours ')
read -r _ wkt _ < <(summary "${files[@]}" | grep '^wkhtmltopdf ')
read -r _ wpt _ < <(summary "${files[@]}" | grep '^weasyprint ')
rss50=$(peak_kb "$ours50")
echo "== 50-line invoice to PDF, medians of $rounds alternating rounds (load $(load))"
awk -v a="$ours" -v c="$ourscpu" -v b="$wkt" -v w="$wpt" -v m="$rss50" 'BEGIN{
  printf "  ours         %8.1f ms  (CPU %.1f ms, peak RSS %.1f MB)\n", a*1000, c*1000, m/1024
  printf "  wkhtmltopdf  %8.1f ms\n  weasyprint   %8.1f ms\n", b*1000, w*1000
  printf "  ratio to wkhtmltopdf %.3f, to WeasyPrint %.3f\n", a/b, a/w }'
check "ours / wkhtmltopdf" "$(awk -v a="$ours" -v b="$wkt" 'BEGIN{printf "%.3f", a/b}')" 0.10
check "ours / WeasyPrint" "$(awk -v a="$ours" -v b="$wpt" 'BEGIN{printf "%.3f", a/b}')" 0.03
check "peak RSS of the 50-line job (MB)" "$(awk -v m="$rss50" 'BEGIN{printf "%.1f", m/1024}')" 40

# ---- 2. growth: lines and batches ------------------------------------------------------------
hyperfine -N --warmup 1 --runs "$runs" --style none --export-json "$work/growth.json" \
  -n lines1 "$(job c1 A1)" -n lines50 "$ours50" -n lines500 "$(job c500 A1)" \
  -n lines2000 "$(job c2000 A1)" -n batch10 "$(job b10 "$(numbers 10)")" \
  -n batch100 "$(job b100 "$(numbers 100)")" >/dev/null 2>&1
declare -A t
while read -r name wall _; do t[$name]=$wall; done < <(summary "$work/growth.json")
rss2000=$(peak_kb "$(job c2000 A1)")
rss100=$(peak_kb "$(job b100 "$(numbers 100)")")
echo "== Growth, medians of $runs runs (load $(load))"
for n in 1 50 500 2000; do
  awk -v n=$n -v s="${t[lines$n]}" 'BEGIN{printf "  %5d lines   %8.1f ms  %7.3f ms per line\n", n, s*1000, s*1000/n}'
done
for n in 10 100; do
  awk -v n=$n -v s="${t[batch$n]}" 'BEGIN{printf "  %5d invoices %7.1f ms  %7.2f ms per invoice (10 lines each)\n", n, s*1000, s*1000/n}'
done
echo "  peak RSS: 2,000 lines $((rss2000 / 1024)) MB, 100 invoices $((rss100 / 1024)) MB"
check "time per line, 2,000 / 500 lines" "$(awk -v a="${t[lines2000]}" -v b="${t[lines500]}" 'BEGIN{printf "%.2f", (a/2000)/(b/500)}')" 1.2
check "time per invoice, 100 / 10 invoices" "$(awk -v a="${t[batch100]}" -v b="${t[batch10]}" 'BEGIN{printf "%.2f", (a/100)/(b/10)}')" 1.2
check "peak RSS of 2,000 lines (MB)" "$((rss2000 / 1024))" 100
check "peak RSS of 100 invoices (MB)" "$((rss100 / 1024))" 100

# ---- 3. the disk: wall against CPU while another process writes to the same disk -------------
hyperfine -N --warmup 1 --runs "$runs" --style none --export-json "$work/quiet.json" -n ours "$ours50" >/dev/null 2>&1
( while :; do dd if=/dev/zero of="$work/ballast" bs=1M count=1024 conv=fsync status=none; rm -f "$work/ballast"; done ) &
writer=$!
sleep 2
hyperfine -N --warmup 1 --runs "$runs" --style none --export-json "$work/busy.json" -n ours "$ours50" >/dev/null 2>&1
kill "$writer" 2>/dev/null; wait "$writer" 2>/dev/null || true; writer=""
rm -f "$work/ballast"
read -r _ qw qc < <(summary "$work/quiet.json")
read -r _ bw bc < <(summary "$work/busy.json")
echo "== 50-line job while another process writes 1 GB at a time to the same disk, medians of $runs runs (load $(load))"
awk -v a="$qw" -v b="$qc" 'BEGIN{printf "  quiet disk:  wall %7.1f ms, CPU %7.1f ms, wall/CPU %.2f\n", a*1000, b*1000, a/b}'
awk -v a="$bw" -v b="$bc" 'BEGIN{printf "  busy disk:   wall %7.1f ms, CPU %7.1f ms, wall/CPU %.2f\n", a*1000, b*1000, a/b}'
check "wall / CPU with the disk busy" "$(awk -v a="$bw" -v b="$bc" 'BEGIN{printf "%.2f", a/b}')" 1.5

echo "== Machine load at the end: $(load)"
[ $status -eq 0 ] && echo "All targets hold." || echo "Some targets are missed (MISS above)."
exit 0
