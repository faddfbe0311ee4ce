# make run:  installs what is missing, builds, starts Quorvane on the desktop.
# make test: installs what is missing, builds, runs every test (also under ASan and UBSan), a
#            short fuzzing run of the label file reader and the program tests under valgrind.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds of fuzzing in make test; a longer run: make test-fuzz FUZZ_SECONDS=3600
FUZZ_SECONDS ?= 20
PREFIX ?= /usr/local

.PHONY: all setup build run test test-fast test-asan test-fuzz test-valgrind install clean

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

# The label file fuzzer (clang, libFuzzer with ASan and UBSan) from a corpus the script writes;
# what it finds interesting stays in $(FUZZ_BUILD)/corpus for the next run.
$(FUZZ_BUILD)/build.ninja:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUORVANE_FUZZ=ON -DQUORVANE_TESTS=OFF

test-fuzz: setup $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target open_label_file_fuzzer
	tests/fuzz/write_seed_corpus.sh $(FUZZ_BUILD)/seeds
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/findings
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/fuzz/lsan.supp \
		$(FUZZ_BUILD)/tests/fuzz/open_label_file_fuzzer -max_len=1048576 -timeout=30 \
		-max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/findings/ \
		$(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/seeds

# The program tests once more under valgrind, one test per process, in parallel.
test-valgrind: build
	tests/valgrind/run_program_tests.sh $(BUILD)

test: test-fast test-asan test-fuzz test-valgrind

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
