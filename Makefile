# attribox: `make run` installs what building and running need, `make test` also what testing
# needs; both install only what is missing, then configure and build.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
SANITIZE_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
WINDOWS_BUILD ?= build-windows
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
# The folder the program lists: the one `make run` was called from (the shell's PWD, which
# `make -C` keeps; make's own folder where the environment has none, as under `env -i`).
DIR        ?= $(or $(PWD),$(CURDIR))
# Where `make install` puts the programs and their files, and `make uninstall` takes them from.
PREFIX     ?= /usr/local
FUZZ_SECONDS ?= 5

# The build shows its progress lines, not every directory that make enters and leaves.
MAKEFLAGS += --no-print-directory

.PHONY: all help deps deps-run configure configure-run build run check test fuzz sanitize tsan tsan-ctest bench package screenshots \
  install uninstall clean windows windows-test package-windows

all: build

help:
	@echo 'make, make build      build the programs, the tests and the benchmarks in $(BUILD)/'
	@echo 'make run              build the program and start it in this folder (DIR=folder: in another)'
	@echo 'make check            build the Linux programs and tests in $(BUILD)/ and run those tests alone'
	@echo 'make test             build everything and run every test, the Windows build'"'"'s under Wine'
	@echo 'make fuzz             build the fuzz targets with clang in $(FUZZ_BUILD)/'
	@echo 'make sanitize         every test again with AddressSanitizer and UBSan, in $(SANITIZE_BUILD)/'
	@echo 'make tsan             every test but the end-to-end ones with ThreadSanitizer, in $(TSAN_BUILD)/'
	@echo 'make bench            run the benchmarks, each beside its baseline'
	@echo 'make package          make the Debian package in $(BUILD)/'
	@echo 'make install          install the programs and their files under PREFIX ($(PREFIX))'
	@echo 'make uninstall        remove what make install put under PREFIX'
	@echo 'make screenshots      refresh the README'"'"'s pictures of the two windows in docs/'
	@echo 'make windows          cross-build the Windows programs and their tests in $(WINDOWS_BUILD)/'
	@echo 'make windows-test     run the Windows build'"'"'s tests under Wine'
	@echo 'make package-windows  make the zip of the Windows programs'
	@echo 'make deps             install the Debian packages that are missing for building and testing'
	@echo 'make deps-run         install those that are missing for building and running'
	@echo 'make clean            remove every build folder'
	@echo 'make help             this list'
	@echo '(configure, configure-run and tsan-ctest are steps of the targets above)'
	@echo 'Settings: JOBS=n (parallel jobs, default: every core), BUILD_TYPE, DIR, PREFIX, FUZZ_SECONDS'

deps:
	@tools/install-deps.sh test

deps-run:
	@tools/install-deps.sh run

# `make run` configures the build folder without the tests, so that it needs none of their
# packages; the targets that build the tests turn them on in the same folder.
configure-run: deps-run
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DATTRIBOX_TESTS=OFF

configure: deps
	@grep -qsx 'ATTRIBOX_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DATTRIBOX_TESTS=ON

# The benchmarks are built with everything else, so that a change that breaks them fails the
# build; `make bench` runs them.
build: configure
	cmake --build $(BUILD) -j $(JOBS) --target all benchmarks

run: configure-run
	cmake --build $(BUILD) -j $(JOBS) --target attribox
	@tools/run.sh "$(BUILD)/app/attribox" "$(DIR)"

# ctest in the build folder $(1), with the environment $(2); then the tests it skipped, each
# with its reason, which CTest's own lines leave out.
define ctest_in
	@cd $(1) && rm -f Testing/results.xml && status=0 && $(2) ctest --output-on-failure -j $(JOBS) $(3) --output-junit Testing/results.xml || status=$$?; \
	  [ ! -f Testing/results.xml ] || $(CURDIR)/tools/skipped-tests.py Testing/results.xml; exit $$status
endef

# The inner loop: the Linux build's programs and tests in $(BUILD)/, without the fuzz targets and the Windows build.
check: build
	$(call ctest_in,$(BUILD))

test: deps build fuzz windows
	$(call ctest_in,$(BUILD))
	$(call ctest_in,$(FUZZ_BUILD))
	$(call ctest_in,$(WINDOWS_BUILD))

$(FUZZ_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ \
	  -DATTRIBOX_FUZZ=ON -DATTRIBOX_FUZZ_SECONDS=$(FUZZ_SECONDS)

fuzz: deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Every test again, the end-to-end ones included, in a Debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer: the first memory error, leak or undefined behaviour ends the
# program that has it, with its stack, and fails the test. The benchmarks are not built here.
# Leaks that belong to other libraries are listed, each with its reason, in tests/support/lsan.supp.
SANITIZE_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan.supp:print_suppressions=0

$(SANITIZE_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DATTRIBOX_SANITIZE=ON

sanitize: deps $(SANITIZE_BUILD)/CMakeCache.txt
	$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	$(call ctest_in,$(SANITIZE_BUILD),$(SANITIZE_ENV))

# Every test again in a Debug build with ThreadSanitizer, in a folder of its own: a listing
# reads its entries' words on a pool of threads, and a data race between them, or between
# them and the thread that hands the entries out, fails the test that reaches it.
# Races inside Qt itself are listed, with the reason, in tests/support/tsan.supp.
TSAN_SUPPRESSIONS ?= $(CURDIR)/tests/support/tsan.supp
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(TSAN_SUPPRESSIONS)

$(TSAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DATTRIBOX_TSAN=ON

# The tests that run a program as nobody hand it the suppressions too, so they are read from
# a copy that any user may read: the clone itself may sit in a folder only its owner enters.
tsan: deps $(TSAN_BUILD)/CMakeCache.txt
	$(TSAN_ENV) cmake --build $(TSAN_BUILD) -j $(JOBS)
	@supp=$$(mktemp -d) && trap 'rm -rf "$$supp"' EXIT && chmod 755 "$$supp" && \
	  install -m 644 tests/support/tsan.supp "$$supp/tsan.supp" && \
	  $(MAKE) --no-print-directory tsan-ctest TSAN_SUPPRESSIONS="$$supp/tsan.supp"

# The end-to-end tests wait for a window manager's answers within set times, which the
# program slowed down several times by ThreadSanitizer may miss; every other test runs, the
# pool's and the long fill's included.
tsan-ctest:
	$(call ctest_in,$(TSAN_BUILD),$(TSAN_ENV),-LE e2e)

bench: deps build
	@for b in $(BUILD)/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || exit 1; fi; done

package: deps build
	cd $(BUILD) && cpack -G DEB

# The README shows the end-to-end test's shots of the two windows: run this when a window
# changes. Without their time stamps, the pictures change only when the windows do.
screenshots: deps build
	cd $(BUILD) && ctest -R '^e2e_main_window$$' --output-on-failure
	convert $(BUILD)/e2e/form1.png -strip docs/main-window.png
	convert $(BUILD)/e2e/form2.png -strip docs/about-window.png

# The Windows programs, cross-built with mingw-w64 into $(WINDOWS_BUILD)/ with their tests,
# which run under Wine in a prefix of that folder.
$(WINDOWS_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DATTRIBOX_TESTS=ON

windows: deps $(WINDOWS_BUILD)/CMakeCache.txt
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

windows-test: windows
	$(call ctest_in,$(WINDOWS_BUILD))

package-windows: windows
	cmake --build $(WINDOWS_BUILD) --target package-windows

# `make install` builds only what it installs, so that it needs the packages of `make run`
# alone, and installs it through the build's install rules; each prefix's install is recorded
# in $(BUILD)/installed/, which `make uninstall` follows.
install: configure-run
	cmake --build $(BUILD) -j $(JOBS) --target attribox dosattrib attribox_packaging
	@tools/install.sh install $(BUILD) $(PREFIX) $(BUILD)/installed

uninstall:
	@tools/install.sh uninstall $(BUILD) $(PREFIX) $(BUILD)/installed

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD) $(TSAN_BUILD) $(WINDOWS_BUILD)
