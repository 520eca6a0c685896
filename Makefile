# make run   installs what is missing, builds the program, and starts it in
#            the user's data folder.
# make test  installs what is missing, builds, and runs every test.
# make bench builds and runs the benchmarks (see bench/README.md).
# make install builds what an install takes, then installs Quillday (the
#            command quillday starts it), quillday-ics, quillday-sync,
#            quillday-reminders and its autostart entry, the desktop entry,
#            icons and AppStream file into PREFIX, stripped
#            (default ~/.local; make install PREFIX=/usr/local).
# make sanitize builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
#            in build-sanitize and runs every test under them.

# What building and running takes; what only the tests take; what only the
# benchmarks take. Each command installs only the packages it needs.
BUILD_PACKAGES := g++ cmake make qt6-base-dev qt6-multimedia-dev libsqlitecpp-dev libsqlite3-dev \
            fonts-liberation2 libical-dev pkg-config qt6-svg-dev qtkeychain-qt6-dev
TEST_PACKAGES := poppler-utils dbus-daemon desktop-file-utils appstream appstream-util \
            radicale xandikos python3-caldav openssl
BENCH_PACKAGES := libbenchmark-dev radicale vdirsyncer
PACKAGES := $(BUILD_PACKAGES) $(TEST_PACKAGES) $(BENCH_PACKAGES)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
BUILD := build
JOBS := $(shell nproc)
PREFIX ?= $(HOME)/.local
# Any undefined behaviour stops the program, so the test that ran into it fails.
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
SANITIZE_ENV := UBSAN_OPTIONS=print_stacktrace=1

.PHONY: deps test-deps bench-deps configure build run test bench sanitize install

# Installs those of the packages given that are missing.
install-missing = @missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

deps:
	$(call install-missing,$(BUILD_PACKAGES))

test-deps:
	$(call install-missing,$(BUILD_PACKAGES) $(TEST_PACKAGES))

bench-deps:
	$(call install-missing,$(BUILD_PACKAGES) $(BENCH_PACKAGES))

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: configure
	cmake --build $(BUILD) -j $(JOBS) --target quillday
	./quillday-launch $(BUILD)

test: test-deps build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

install: configure
	cmake --build $(BUILD) -j $(JOBS) --target installed_files
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

bench: bench-deps
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DQUILLDAY_TESTS=OFF -DQUILLDAY_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS) --target quillday_bench quillday_gui_bench quillday_views_bench \
		quillday_archive_bench quillday_print_bench quillday_ics_bench quillday_sync_bench
	$(BUILD)-bench/bench/quillday_bench
	$(BUILD)-bench/bench/quillday_print_bench
	$(BUILD)-bench/bench/quillday_gui_bench
	$(BUILD)-bench/bench/quillday_views_bench
	$(BUILD)-bench/bench/quillday_archive_bench
	$(BUILD)-bench/bench/quillday_ics_bench
	$(BUILD)-bench/bench/quillday_sync_bench

sanitize: test-deps
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)"
	$(SANITIZE_ENV) cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && $(SANITIZE_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
