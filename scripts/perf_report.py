#!/usr/bin/env python3
"""The measurements of scripts/perf.sh: runs the programs, prints the Markdown table.
Usage: perf_report.py SOURCE_DIR BUILD_DIR WORK_DIR RUNS (WORK_DIR/data holds the sample data files)."""
import json, os, re, shutil, statistics, struct, subprocess, sys, time, zlib

here, build, work, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
data = os.path.join(work, "data")
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
# The program itself, built with a hook that ends it after its first paint (bench/QuitAfterFirstPaint.cpp).
kavrel = os.path.join(build, "bench/kavrel_first_paint")
batch = os.path.join(build, "src/batch/kavrel-batch")
bench = os.path.join(build, "bench")
label8 = os.path.join(here, "examples/label-8.json")


def fail(message):
    sys.exit("perf.sh: " + message)


def timed(cmd, extra_env=None):
    """One run under /usr/bin/time -v: wall seconds (this script's clock, microseconds), time's own elapsed
    figure (hundredths), user+system seconds, peak resident KiB, and the program's standard output."""
    report = os.path.join(work, "time.txt")
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-v", "-o", report] + cmd, cwd=data, env=dict(env, **(extra_env or {})),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    wall = time.perf_counter() - start
    if done.returncode != 0:
        fail("%s failed (%d):\n%s" % (" ".join(cmd), done.returncode, done.stderr))
    text = open(report).read()
    field = lambda name: re.search(re.escape(name) + r": (\S+)", text).group(1)
    m, s = field("Elapsed (wall clock) time (h:mm:ss or m:ss)").split(":")[-2:]
    return {"wall": wall, "elapsed": int(m) * 60 + float(s),
            "cpu": float(field("User time (seconds)")) + float(field("System time (seconds)")),
            "rss": int(field("Maximum resident set size (kbytes)")), "out": done.stdout}


def pairs(program, baseline):
    """Runs the two alternately (order swapped every round) after one warm-up round; lists of runs."""
    mine, base = [], []
    for i in range(runs + 1):
        order = [(program, mine), (baseline, base)] if i % 2 else [(baseline, base), (program, mine)]
        for (cmd, extra), into in order:
            r = timed(cmd, extra)
            if i > 0:
                into.append(r)
    return mine, base


def median(rs, key):
    return statistics.median(r[key] for r in rs)


def verdict(ok):
    return "met" if ok else "**missed**"


rows = []

# Start to the first paint, against a bare window of 120 widgets.
start, window = pairs(([kavrel], None), ([os.path.join(bench, "baseline_window")], None))
ratio = median(start, "wall") / median(window, "wall")
rows.append(("Start to first paint, five sample files (`kavrel`)",
             "%.3f s (time -v %.2f s, CPU %.3f s, %.1f MiB)" % (median(start, "wall"), median(start, "elapsed"),
                                                                median(start, "cpu"), median(start, "rss") / 1024),
             "≤ 1.5 × bare window %.3f s (%.1f MiB)" % (median(window, "wall"), median(window, "rss") / 1024),
             "%.2f ×, %s" % (ratio, verdict(ratio <= 1.5))))

# One eight-label sheet to PDF as a whole process (kavrel-batch writes through QPdfWriter), against a bare
# painter on a QPdfWriter and, for the record, on a PDF QPrinter.
sheet = os.path.join(work, "sheet.pdf")
floor = os.path.join(work, "baseline.pdf")
printed, drawn = pairs(([batch, label8, "--pdf", sheet], None),
                       ([os.path.join(bench, "baseline_pdf"), "--writer", floor], None))
_, drawn_printer = pairs(([os.path.join(bench, "baseline_pdf"), "--writer", floor], None),
                         ([os.path.join(bench, "baseline_pdf"), floor], None))
ratio = median(printed, "wall") / median(drawn, "wall")
rows.append(("Eight-label sheet to PDF (`kavrel-batch`)",
             "%.3f s (time -v %.2f s, CPU %.3f s, %.1f MiB)" % (median(printed, "wall"), median(printed, "elapsed"),
                                                                median(printed, "cpu"), median(printed, "rss") / 1024),
             "≤ 1.5 × bare QPdfWriter %.3f s (%.1f MiB; bare PDF QPrinter %.3f s, %.1f MiB)" % (
                 median(drawn, "wall"), median(drawn, "rss") / 1024, median(drawn_printer, "wall"),
                 median(drawn_printer, "rss") / 1024),
             "%.2f ×, %s" % (ratio, verdict(ratio <= 1.5))))

# Inside a process: one sheet through the printer surface on a PDF QPrinter and through the PDF file surface.
done = subprocess.run([os.path.join(bench, "bench_print"), "--benchmark_repetitions=%d" % runs,
                       "--benchmark_report_aggregates_only=true", "--benchmark_format=json",
                       "--benchmark_filter=EightLabelSheetTo"],
                      env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=True)
medians = {b["run_name"]: b for b in json.loads(done.stdout)["benchmarks"] if b.get("aggregate_name") == "median"}
kept, fresh, on_writer = (medians["EightLabelSheetToPdf"], medians["EightLabelSheetToFreshPdfPrinter"],
                          medians["EightLabelSheetToPdfWriter"])
rows.append(("One sheet in a running process, a new device per job: PDF file surface (QPdfWriter) against a new PDF "
             "QPrinter (`bench_print`; the window's kept QPrinter: %.2f ms)" % kept["real_time"],
             "%.2f ms against %.2f ms (%.2f ×); %d and %d bytes" % (
                 on_writer["real_time"], fresh["real_time"], on_writer["real_time"] / fresh["real_time"],
                 on_writer["pdf_bytes"], fresh["pdf_bytes"]),
             "not slower, the same size", verdict(on_writer["real_time"] <= fresh["real_time"]
                                                 and on_writer["pdf_bytes"] == fresh["pdf_bytes"])))

# The window probe: first print of a process, and peak memory with the window open afterwards.
probes = []
for i in range(runs):
    r = timed([os.path.join(bench, "probe_window"), data, os.path.join(work, "probe.pdf")])
    r.update({k: float(v) for k, v in (line.split("=") for line in r["out"].split())})
    probes.append(r)
first = median(probes, "first_print_ms")
rows.append(("Print button, last confirmation to job handed over, first print of the process (`probe_window`)",
             "%.1f ms (%d of %d runs over 30 ms)" % (first, sum(p["first_print_ms"] >= 30 for p in probes), runs),
             "< 30 ms", verdict(first < 30)))

done = subprocess.run([os.path.join(bench, "bench_window_print"), "--benchmark_repetitions=%d" % runs,
                       "--benchmark_report_aggregates_only=true", "--benchmark_format=json",
                       "--benchmark_filter=PrintButtonToPdf"],
                      env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=True)
report = json.loads(done.stdout)
again = next(b for b in report["benchmarks"] if b.get("aggregate_name") == "median")
if again.get("error_occurred"):
    fail("bench_window_print: " + again.get("error_message", "failed"))
rows.append(("Print button, the same, printed again in a running window (`bench_window_print`)",
             "%.1f ms (median of %d repetitions)" % (again["real_time"], runs),
             "< 30 ms", verdict(again["real_time"] < 30)))

hwm = median(probes, "vmhwm_kib") / 1024
rows.append(("Peak memory, window open after one print (`probe_window`, VmHWM)",
             "%.1f MiB (time -v %.1f MiB)" % (hwm, median(probes, "rss") / 1024), "< 60 MiB", verdict(hwm < 60)))

# The PDF kavrel-batch wrote: its size and how its faces are embedded.
size = os.path.getsize(sheet)
rows.append(("One-sheet PDF size (`kavrel-batch`, examples/label-8.json)", "%.1f kB (%d bytes)" % (size / 1000, size),
             "< 60 kB", verdict(size < 60000)))
listing = subprocess.run(["pdffonts", sheet], stdout=subprocess.PIPE, text=True, check=True).stdout.splitlines()[2:]
fonts = [line.split() for line in listing]
# Columns: name, type words, encoding, emb, sub, uni, object, generation.
embedded = all(f[-5] == "yes" for f in fonts)
subset = all(f[-4] == "yes" for f in fonts)
rows.append(("Faces embedded as subsets (`pdffonts`: emb, sub)",
             ", ".join("%s emb %s sub %s" % (f[0], f[-5], f[-4]) for f in fonts), "emb yes, sub yes",
             verdict(embedded and subset)))


def glyph_count(font):
    """numGlyphs of a TrueType program, from its maxp table."""
    tables = struct.unpack(">H", font[4:6])[0]
    for i in range(tables):
        tag, _, offset, _ = struct.unpack(">4sIII", font[12 + 16 * i:28 + 16 * i])
        if tag == b"maxp":
            return struct.unpack(">H", font[offset + 4:offset + 6])[0]
    return 0


def embedded_programs(pdf):
    """(descriptor FontName, embedded TrueType program) for each FontFile2 of a PDF with plain objects."""
    def obj(n):
        return re.search(rb"(?<![0-9])%d 0 obj\s*(.*?)endobj" % n, pdf, re.S).group(1)
    found = []
    for name, stream in re.findall(rb"/FontName /(\S+)\s.*?/FontFile2 (\d+) 0 R", pdf, re.S):
        body = obj(int(stream))
        length = re.search(rb"/Length (\d+)( 0 R)?", body)
        n = int(obj(int(length.group(1))).strip()) if length.group(2) else int(length.group(1))
        raw = body[body.index(b"stream") + 7:][:n]
        found.append((name.decode(), zlib.decompress(raw) if b"/FlateDecode" in body else raw))
    return found


subsets, all_partial = [], True
for name, program in embedded_programs(open(sheet, "rb").read()):
    family = name.split("+")[-1]
    path = subprocess.run(["fc-match", "-f", "%{file}", family], stdout=subprocess.PIPE, text=True).stdout
    whole = open(path, "rb").read()
    used, total = glyph_count(program), glyph_count(whole)
    all_partial = all_partial and 0 < used < total
    subsets.append("%s: %d of %d glyphs, %.1f kB of %.1f MB" % (name, used, total, len(program) / 1000,
                                                              len(whole) / 1e6))
rows.append(("Embedded face programs (descriptor name: glyphs and bytes against the face file)",
             "; ".join(subsets) or "none found", "only the glyphs used", verdict(subsets and all_partial)))

# The goals of a delivery's run (部数), each a ratio against its floor in this same run.
goals = []
baseline_pdf = os.path.join(bench, "baseline_pdf")
probe_sheets = os.path.join(bench, "probe_sheets")
sheets100 = os.path.join(work, "sheets100.pdf")
one_wall, floor_wall = median(printed, "wall"), median(drawn, "wall")
goals.append(("One eight-label sheet to PDF, wall (`kavrel-batch` against `baseline_pdf --writer`)",
              "%.3f s" % one_wall, "%.3f s" % floor_wall, "≤ 1.05 ×",
              "%.2f ×, %s" % (one_wall / floor_wall, verdict(one_wall / floor_wall <= 1.05))))

hundred, hundred_floor = pairs(([batch, label8, "--sheets", "100", "--pdf", sheets100], None),
                               ([baseline_pdf, "--writer", "--pages", "100", floor], None))
page_floor = (median(hundred_floor, "wall") - floor_wall) / 99
limit = 1.2 * (one_wall + 99 * page_floor)
goals.append(("100 sheets in one run, wall (`kavrel-batch --sheets 100`)",
              "%.3f s (1 sheet %.3f s; %.2f ms per extra page)" % (median(hundred, "wall"), one_wall,
                                                                   (median(hundred, "wall") - one_wall) / 99 * 1e3),
              "one extra page %.2f ms (`baseline_pdf --writer --pages 100`: %.3f s)" % (
                  page_floor * 1e3, median(hundred_floor, "wall")),
              "≤ 1.2 × (1 sheet + 99 pages of the floor) = %.3f s" % limit,
              "%.2f × of the limit, %s" % (median(hundred, "wall") / limit, verdict(median(hundred, "wall") <= limit))))

thousand, single = pairs(([probe_sheets, label8, "1000", os.path.join(work, "sheets1000.pdf")], None),
                         ([probe_sheets, label8, "1", os.path.join(work, "sheets1.pdf")], None))
thousand_floor = [timed([baseline_pdf, "--writer", "--pages", "1000", floor]) for _ in range(runs)]
t1000 = median(thousand, "wall")
goals.append(("1000 sheets in one job, wall (`probe_sheets`: the layout on the PDF file surface; a run takes at most "
              "100)", "%.3f s" % t1000, "%.3f s (`baseline_pdf --writer --pages 1000`)" % median(thousand_floor, "wall"),
              "< 3 s", "%s" % verdict(t1000 < 3)))
rss1, rss1000 = median(single, "rss"), median(thousand, "rss")
goals.append(("Peak memory, 1000 sheets against 1 (`probe_sheets`, time -v)",
              "%.1f MiB against %.1f MiB" % (rss1000 / 1024, rss1 / 1024),
              "floor 1000 pages %.1f MiB" % (median(thousand_floor, "rss") / 1024), "within 10 %",
              "%+.1f %%, %s" % ((rss1000 / rss1 - 1) * 100, verdict(rss1000 <= rss1 * 1.10))))

done = subprocess.run([os.path.join(bench, "bench_window_print"), "--benchmark_repetitions=%d" % runs,
                       "--benchmark_report_aggregates_only=true", "--benchmark_format=json",
                       "--benchmark_filter=PrintButtonToFirstQuestion"],
                      env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=True)
first_q = next(b for b in json.loads(done.stdout)["benchmarks"] if b.get("aggregate_name") == "median")
goals.append(("Print button to its first question, warmed window, printer check included (`bench_window_print`)",
              "%.2f ms (%s)" % (first_q["real_time"], first_q.get("label", "")), "none", "≤ 10 ms",
              verdict(first_q["real_time"] <= 10)))

done = subprocess.run([os.path.join(bench, "bench_print"), "--benchmark_format=json",
                       "--benchmark_filter=SheetsToPdfWriter"],
                      env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=True)
sheet_cases = [b for b in json.loads(done.stdout)["benchmarks"] if b["run_name"].startswith("SheetsToPdfWriter/")]

cpu = re.search(r"model name\s*: (.*)", open("/proc/cpuinfo").read())
print("Machine: %d cores (%s), load average %s; medians of %d runs; build %s" % (
    os.cpu_count(), cpu.group(1) if cpu else "?", " ".join(open("/proc/loadavg").read().split()[:3]), runs, build))
print()
print("| Target | Measured | Limit | Result |")
print("|---|---|---|---|")
for row in rows:
    print("| %s |" % " | ".join(row))

if os.environ.get("KAVREL_PERF_INSTRUCTIONS", "1") != "0" and shutil.which("valgrind"):
    def instructions(cmd, extra_env=None, only=None):
        valgrind = ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"]
        if only:
            valgrind.append("--toggle-collect=" + only)
        done = subprocess.run(valgrind + cmd, cwd=data, env=dict(env, **(extra_env or {})),
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            fail("valgrind %s failed:\n%s" % (" ".join(cmd), done.stderr))
        return int(re.search(r"Collected : (\d+)", done.stderr).group(1))
    counts = [("`kavrel` start to first paint", instructions([kavrel])),
              ("bare window (`baseline_window`)", instructions([os.path.join(bench, "baseline_window")])),
              ("`kavrel-batch` eight-label sheet to PDF", instructions([batch, label8, "--pdf", sheet])),
              ("bare PDF on a QPdfWriter (`baseline_pdf --writer`)",
               instructions([os.path.join(bench, "baseline_pdf"), "--writer", floor])),
              ("bare PDF on a PDF QPrinter (`baseline_pdf`)", instructions([os.path.join(bench, "baseline_pdf"), floor])),
              ("`kavrel-batch` eight-label sheet to PDF: fontconfig's fallback search (`FcFontSort`)",
               instructions([batch, label8, "--pdf", sheet], only="FcFontSort")),
              ("`kavrel` start to first paint: fontconfig's fallback search (`FcFontSort`)",
               instructions([kavrel], only="FcFontSort")),
              # After the last confirmation the print button only runs the layout, which ends the job.
              ("first print in the window, last confirmation to job handed over (`probe_window`)",
               instructions([os.path.join(bench, "probe_window"), data, os.path.join(work, "probe.pdf")],
                            only="kavrel::hachimai*"))]
    named = dict(counts)
    for what, mine, floor_name, limit_ratio in (
            ("One eight-label sheet to PDF, instructions", "`kavrel-batch` eight-label sheet to PDF",
             "bare PDF on a QPdfWriter (`baseline_pdf --writer`)", 1.05),
            ("Start to first paint, instructions", "`kavrel` start to first paint", "bare window (`baseline_window`)",
             1.1)):
        r = named[mine] / named[floor_name]
        goals.append((what, "%.1f M" % (named[mine] / 1e6), "%.1f M (%s)" % (named[floor_name] / 1e6, floor_name),
                      "≤ %.2f ×" % limit_ratio, "%.3f ×, %s" % (r, verdict(r <= limit_ratio))))
    print()
    print("| Counted by callgrind (whole process unless said) | Instructions |")
    print("|---|---|")
    for name, n in counts:
        print("| %s | %.0f M |" % (name, n / 1e6))

print()
print("| Goal | Measured | Floor | Limit | Result |")
print("|---|---|---|---|---|")
for row in goals:
    print("| %s |" % " | ".join(row))
print()
print("| Google Benchmark `SheetsToPdfWriter`, N sheets in one job (into memory) | Time | PDF |")
print("|---|---|---|")
for b in sheet_cases:
    print("| N = %s | %.1f ms (%.2f ms per sheet) | %.1f kB |" % (
        b["run_name"].split("/")[1], b["real_time"], b["real_time"] / b["sheets"], b["pdf_bytes"] / 1000))
