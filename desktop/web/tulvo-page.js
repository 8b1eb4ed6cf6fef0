// Runs the program in the page's screen: a line that shows how much of it has
// arrived while it loads, the canvas it draws in, and, once it has ended, a
// notice with a button that starts it afresh.
'use strict';

(function () {
    const screen = document.getElementById('screen');
    const loading = document.getElementById('loading');
    const status = document.getElementById('status');
    const progress = document.getElementById('progress');
    const progressDone = document.getElementById('progress-done');
    const ended = document.getElementById('ended');
    const endedText = document.getElementById('ended-text');
    const again = document.getElementById('again');
    const program = screen.dataset.program;
    const wasmBytes = Number(screen.dataset.wasmBytes);

    function showProgress(fraction) {
        const percent = Math.min(100, Math.round(fraction * 100));
        progressDone.style.width = percent + '%';
        progress.setAttribute('aria-valuenow', String(percent));
    }

    // The loader fetches the program's .wasm itself; its bytes are counted as
    // they arrive. Against the size the build wrote into the page, since a
    // server that compresses it announces only the compressed length.
    const fetchFromServer = window.fetch.bind(window);
    window.fetch = async function (resource, options) {
        const response = await fetchFromServer(resource, options);
        const url = typeof resource === 'string' ? resource : resource.url;
        if (!url.endsWith('.wasm') || !response.ok || !response.body || !(wasmBytes > 0))
            return response;
        let arrived = 0;
        const counted = response.body.pipeThrough(new TransformStream({
            transform(chunk, controller) {
                arrived += chunk.byteLength;
                showProgress(arrived / wasmBytes);
                controller.enqueue(chunk);
            },
        }));
        return new Response(counted, {
            status: response.status,
            statusText: response.statusText,
            headers: response.headers,
        });
    };

    let canvas = null;

    // The notices lie over the canvas, which stays laid out underneath: the
    // toolkit takes the size of its screen from the canvas as the program
    // starts.
    function showNotice(notice) {
        loading.hidden = notice !== loading;
        ended.hidden = notice !== ended;
    }

    function programEnded(text) {
        endedText.textContent = text;
        showNotice(ended);
        again.focus();
        document.dispatchEvent(new CustomEvent('tulvo-ended'));
    }

    // Each run gets a canvas of its own: the one an ended run drew in keeps
    // that run's event handlers, and goes with it.
    function start() {
        if (canvas)
            canvas.remove();
        canvas = document.createElement('canvas');
        canvas.id = 'form';
        // The toolkit takes the clipboard's events from an editable element.
        canvas.contentEditable = 'true';
        screen.insertBefore(canvas, screen.firstChild);
        delete screen.dataset.exitCode;
        status.textContent = 'Загрузка программы…';
        showProgress(0);
        showNotice(loading);

        const loader = QtLoader({
            canvasElements: [canvas],
            showLoader(state) {
                if (state === 'Compiling')
                    status.textContent = 'Подготовка программы…';
                showNotice(loading);
            },
            showCanvas() {
                showNotice(null);
                canvas.focus();
                return canvas;
            },
            showError(text) {
                programEnded('Программу не удалось запустить: ' + text);
            },
            showExit(crashed) {
                if (crashed)
                    programEnded('Программа завершилась с ошибкой.');
            },
        });
        // The program's title is made from the name it was started by, as on
        // a desktop, where that is the executable's.
        self.moduleConfig.thisProgram = program + '.js';
        // A clean end, which the loader itself passes over in silence.
        self.moduleConfig.onExit = function (code) {
            screen.dataset.exitCode = String(code);
            if (code === 0)
                programEnded('Программа завершена.');
        };
        // The end unwinds the program's stack, as Emscripten's own handler
        // does; the loader's would return into a program that has ended.
        self.moduleConfig.quit = function (code, exit) {
            throw exit;
        };
        loader.loadEmscriptenModule(program);
        window.tulvoLoader = loader;
    }

    again.addEventListener('click', start);
    start();
})();
