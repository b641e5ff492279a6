# The two commands of a fresh clone: `make run` and `make test`.
BUILD := build
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps release debug bench lint fuzz sanitize sanitize-thread deb clean

deps:
	@bash tools/deps.sh

release: deps
	@cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD)/release -j $(JOBS)

run: release
	@$(BUILD)/release/tarvolin

debug: deps
	@cmake -S . -B $(BUILD)/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVOLIN_WERROR=ON >/dev/null
	@cmake --build $(BUILD)/test -j $(JOBS)

test: debug
	@cd $(BUILD)/test && ctest --output-on-failure -j $(JOBS)

bench: deps
	@bash tools/deps.sh libbenchmark-dev proj-bin geographiclib-tools time
	@bash bench/run.sh

lint: deps
	@bash tools/deps.sh clang clang-format clang-tidy libbenchmark-dev
	@bash tools/lint.sh

fuzz: deps
	@bash tools/deps.sh clang libclang-rt-14-dev
	@bash fuzz/run.sh

sanitize: deps
	@bash tools/sanitize.sh

# The batch's and the audit's tests under ThreadSanitizer.
sanitize-thread: deps
	@bash tools/sanitize_thread.sh

# The Debian package in build/deb/package, checked by lintian and by
# unpacking it and running what it installs. It is built with Debian's
# hardening flags (fortify, stack protector, relro and bind-now) as
# dpkg-buildflags gives them, and reproducibly: every time stamp in it is
# the commit's (SOURCE_DATE_EPOCH), and neither the source's folder nor
# the build's is written into the program (its build ID is taken over the
# debugging information, which names them), so two builds of one commit
# give the same bytes wherever they are made.
DEB_BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
deb: deps
	@bash tools/deps.sh dpkg-dev file lintian
	@cmake -S . -B $(BUILD)/deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
		-DTARVOLIN_DEB=ON -DCMAKE_INSTALL_PREFIX=/usr \
		-DCMAKE_CXX_FLAGS="$$($(DEB_BUILDFLAGS) --get CPPFLAGS) $$($(DEB_BUILDFLAGS) --get CXXFLAGS) -ffile-prefix-map=$(abspath $(BUILD))=build" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_BUILDFLAGS) --get LDFLAGS)" >/dev/null
	@cmake --build $(BUILD)/deb -j $(JOBS)
	@rm -f $(BUILD)/deb/package/*.deb
	@cd $(BUILD)/deb && $(if $(SOURCE_DATE_EPOCH),SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH)) cpack >/dev/null
	@bash tools/check_deb.sh $(BUILD)/deb/package/tarvolin_*.deb

clean:
	rm -rf $(BUILD)
