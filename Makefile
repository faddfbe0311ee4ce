# make run:  installs what is missing, builds, starts Quorvane on the desktop.
# make test: installs what is missing, builds, runs every test (also under ASan and UBSan), a
#            short fuzzing run of the label file reader and of every other file's reader, and the
#            program tests under valgrind.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds of each fuzzer in make test, and the processes each runs in; a run of ten million
# inputs of the reader: make test-fuzz FUZZ_SECONDS=1200 FUZZ_WORKERS=4
FUZZ_SECONDS ?= 10
FUZZ_WORKERS ?= 1
PREFIX ?= /usr/local

.PHONY: all setup build run test test-fast test-asan fuzz-build test-fuzz test-fuzz-program test-fuzz-reader \
	test-fuzz-files test-valgrind install clean

all: build

setup:
	@scripts/setup

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/quorvane

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		ctest --output-on-failure -j $(JOBS)

# The two label file fuzzers (clang, libFuzzer with ASan and UBSan) from a corpus the script
# writes, FUZZ_SECONDS each: the program opening files on the in-memory screen, and the reader
# alone over the kernel's file calls. FUZZ_WORKERS processes share each run (libFuzzer's fork
# mode). Leaks are looked for once, when a run ends, not after every input. What a run finds
# interesting stays in $(FUZZ_BUILD)/corpus and $(FUZZ_BUILD)/reader-corpus for the next run,
# the reader's merged down to the inputs that add coverage; findings go to $(FUZZ_BUILD)/findings.
$(FUZZ_BUILD)/build.ninja:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUORVANE_FUZZ=ON -DQUORVANE_TESTS=OFF

FUZZ_FLAGS = -detect_leaks=0 -timeout=30 -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	-artifact_prefix=$(FUZZ_BUILD)/findings/ $(if $(filter-out 1,$(FUZZ_WORKERS)),-fork=$(FUZZ_WORKERS))
FUZZ_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/tests/fuzz/lsan.supp

# The fuzzers of the files around the label file, each from its own seeds into its own corpus.
FILE_FUZZERS = csv_list_fuzzer vcard_list_fuzzer templates_fuzzer settings_fuzzer font_cache_fuzzer \
	recovery_offer_fuzzer

fuzz-build: setup $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target open_label_file_fuzzer label_reader_fuzzer $(FILE_FUZZERS)
	tests/fuzz/write_seed_corpus.sh $(FUZZ_BUILD)/seeds
	rm -rf $(FUZZ_BUILD)/file-seeds
	tests/fuzz/write_file_seeds.sh $(FUZZ_BUILD)/file-seeds $(FUZZ_BUILD)/tests/fuzz
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/reader-corpus $(FUZZ_BUILD)/findings \
		$(foreach f,$(FILE_FUZZERS),$(FUZZ_BUILD)/corpus-$(f))

test-fuzz-program: fuzz-build
	$(FUZZ_ENV) $(FUZZ_BUILD)/tests/fuzz/open_label_file_fuzzer -max_len=1048576 $(FUZZ_FLAGS) \
		$(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/seeds

# Inputs a little past the table's limit of 430 records reach every path of the reader.
test-fuzz-reader: fuzz-build
	$(FUZZ_ENV) $(FUZZ_BUILD)/tests/fuzz/label_reader_fuzzer -max_len=70000 $(FUZZ_FLAGS) \
		$(FUZZ_BUILD)/reader-corpus $(FUZZ_BUILD)/seeds
	rm -rf $(FUZZ_BUILD)/reader-merged && mkdir $(FUZZ_BUILD)/reader-merged
	$(FUZZ_ENV) $(FUZZ_BUILD)/tests/fuzz/label_reader_fuzzer -merge=1 -detect_leaks=0 \
		$(FUZZ_BUILD)/reader-merged $(FUZZ_BUILD)/reader-corpus $(FUZZ_BUILD)/seeds
	rm -rf $(FUZZ_BUILD)/reader-corpus && mv $(FUZZ_BUILD)/reader-merged $(FUZZ_BUILD)/reader-corpus

# Address lists (with the round trip of an export), templates, settings, the font cache and
# the recovery offer, FUZZ_SECONDS each.
test-fuzz-files: fuzz-build
	set -e; for f in $(FILE_FUZZERS); do \
		$(FUZZ_ENV) $(FUZZ_BUILD)/tests/fuzz/$$f $(FUZZ_FLAGS) $(FUZZ_BUILD)/corpus-$$f $(FUZZ_BUILD)/file-seeds/$$f; \
	done

test-fuzz: test-fuzz-program test-fuzz-reader test-fuzz-files

# The program tests once more under valgrind, one test per process, in parallel.
test-valgrind: build
	tests/valgrind/run_program_tests.sh $(BUILD)

test: test-fast test-asan test-fuzz test-valgrind

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
